#pragma once

#include "common/VeiledDialogLayer.h"

#include <cstdint>

// Asks the player to rate the game. The rating button opens the store's rating page through the
// activity and remembers for good that the player has rated; the back button only closes.
class CommentLayer : public VeiledDialogLayer {
public:
    static constexpr const char* kSceneFile = "dialog_comment.csb";
    static constexpr const char* kCountKey = "COMMENT_COUNT";
    static constexpr const char* kRatedKey = "IS_COMMENT";

    static CommentLayer* create();
    bool init() override;
    const char* className() const override { return "CommentLayer"; }

    // Completed builds counted for the rating prompt.
    static int32_t getCommentCount();
    static void saveCommentCount(int32_t count);
    // Whether the rating button has been pressed once; never goes back to false.
    static bool isComment();
    static void saveComment();
};
