#pragma once

#include "engine/ui/Panel.h"
#include "engine/ui/TouchInterceptor.h"

#include <functional>

namespace gc {

// Pages side by side, one page view wide each, swiped horizontally. The pages sit in an inner container
// (the container's parent is the page view) that follows the finger; on release it settles with a short
// eased move on a whole page: the nearest one, or the next or previous one when the swipe went further
// than kSwipeFraction of a page. Swipes that begin on a button or panel inside a page turn the page too:
// past kDragStart the page view takes the touch over from them. Clips its pages by default.
class PageView : public Panel, public TouchInterceptor {
public:
    static constexpr float kDragStart = 10.0f;
    static constexpr float kSwipeFraction = 0.15f;
    static constexpr float kSettleSeconds = 0.25f;

    static PageView* create() { return makeShared<PageView>(); }
    bool init() override;
    const char* className() const override { return "PageView"; }

    // Every page takes the page view's size.
    void setContentSize(Size size) override;
    void addPage(Panel* page);
    void removeAllPages();
    std::size_t pageCount() const;
    Panel* page(std::size_t index) const;
    Node* container() const { return m_container.get(); }

    int currentPage() const { return m_currentPage; }
    // Jumps to the page at once (or moves there like a settle when animated); an index without a page
    // changes nothing.
    void scrollToPage(int index, bool animated = false);
    // Called when the page that the view rests on (or settles towards) changes.
    void setOnPageChanged(std::function<void(PageView*, int page)> callback) {
        m_onPageChanged = std::move(callback);
    }

    bool isDragging() const { return m_dragging; }
    bool isSettling() const;

    void interceptBegan(Touch& touch) override;
    bool interceptMoved(Touch& touch) override;
    void interceptEnded(Touch& touch) override;
    void interceptCancelled(Touch& touch) override;

protected:
    void touchBegan(Touch& touch) override { interceptBegan(touch); }
    void touchMoved(Touch& touch) override { interceptMoved(touch); }
    void touchEnded(Touch& touch) override { interceptEnded(touch); }
    void touchCancelled(Touch& touch) override { interceptCancelled(touch); }

private:
    float pageOffset(int index) const { return -static_cast<float>(index) * contentSize().width; }
    float localX(const Touch& touch) const;
    void layoutPages();
    void setCurrentPage(int index);
    void settleTo(int index, float seconds);
    void finishGesture();

    Handle<Node> m_container;
    int m_currentPage = 0;
    std::function<void(PageView*, int)> m_onPageChanged;

    int m_touchId = -1;
    float m_touchStartX = 0.0f;
    float m_offsetAtStart = 0.0f;
    int m_pageAtStart = 0;
    bool m_dragging = false;

    float m_settleFrom = 0.0f;
    float m_settleTo = 0.0f;
    float m_settleElapsed = 0.0f;
    float m_settleDuration = 0.0f;
};

} // namespace gc
