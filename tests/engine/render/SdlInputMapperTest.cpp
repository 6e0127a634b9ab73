/*
 * Pushes made-up events into SDL's queue and checks what the engine makes of them once the view
 * polls. SetUp hangs a touch and a key listener on the scene, and these log into m_heard,
 * m_moveEvents and m_keys. The helpers build and push one event each; expectHeard() polls,
 * compares the touch log and empties it. Events wait in the queue until a poll, so several pushed
 * before it are handled together and in order. The last tests cover quitting, minimising and
 * losing focus.
 */
#include "tests/engine/render/GlFixture.h"

#include "engine/app/Application.h"
#include "engine/desktop/SdlInputMapper.h"
#include "engine/app/Stage.h"
#include "engine/input/KeyCode.h"
#include "engine/input/KeyListener.h"
#include "engine/input/MultiTouchListener.h"
#include "engine/input/Touch.h"

#include <SDL.h>

#include <cmath>
#include <string>

namespace gc::test {
namespace {

// One touch in one callback. A callback with two touches adds two entries, so this log alone
// cannot tell one event of two fingers from two events; m_moveEvents can.
struct Heard {
    std::string phase;
    int id;
    Vec2 at;
};

// A 128 x 96 window showing 256 x 192 design units: one window pixel is two units, y flipped.
class SdlInputMapperTest : public GlFixture {
protected:
    SdlInputMapperTest() : GlFixture(128, 96) {}

    void SetUp() override {
        // The base comes first: before it there is no view or scene to set up.
        GlFixture::SetUp();
        view().setDesignResolution({256.0f, 192.0f}, ResolutionPolicy::FixedHeight);
        // Throws away what is queued so far, such as events from making the window, so that the
        // tests hear just what they push.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        MultiTouchListener* touches = MultiTouchListener::create();
        // Makes a callback that logs each touch under the given phase. The phase is kept as a
        // pointer, so it has to be a string that outlives the listener, as the literals below do.
        auto record = [this](const char* phase) {
            return [this, phase](const std::vector<Touch*>& list) {
                for (Touch* t : list) {
                    // Values are stored, not the Touch itself, so an entry keeps the place the
                    // touch had at that moment.
                    m_heard.push_back({phase, t->id(), t->location()});
                }
            };
        };
        touches->onBegan = record("began");
        // Notes the size of the list before logging its touches, which keeps the grouping of moves
        // that m_heard loses.
        touches->onMoved = [this, moved = record("moved")](const std::vector<Touch*>& list) {
            m_moveEvents.push_back(list.size());
            moved(list);
        };
        touches->onEnded = record("ended");
        touches->onCancelled = record("cancelled");
        scene()->addInputListener(touches);
        KeyListener* keys = KeyListener::create();
        keys->onPressed = [this](int code) { m_keys.push_back("pressed " + std::to_string(code)); };
        keys->onReleased = [this](int code) { m_keys.push_back("released " + std::to_string(code)); };
        scene()->addInputListener(keys);
    }

    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // number on error. The ASSERT leaves just this helper, so the calling test goes on.
    void push(SDL_Event event) {
        event.common.timestamp = SDL_GetTicks();
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    void mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = view().windowId();
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        push(e);
    }
    void mouseMotion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = view().windowId();
        e.motion.x = x;
        e.motion.y = y;
        push(e);
    }
    // SDL gives finger places as fractions of the window with y down: (0.25, 0.5) becomes (64, 96)
    // in the 256 x 192 design.
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        push(e);
    }
    // The whole and the precise amount are both filled in and agree, and the pointer's place
    // travels in the event, so the real cursor plays no part.
    void wheel(int notches, int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.windowID = view().windowId();
        e.wheel.y = notches;
        e.wheel.preciseY = static_cast<float>(notches);
        e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        e.wheel.mouseX = x;
        e.wheel.mouseY = y;
        push(e);
    }
    void key(Uint32 type, SDL_Keycode code) {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = view().windowId();
        e.key.keysym.sym = code;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        push(e);
    }

    // Compares in order and with a small tolerance, since places go through float scaling. The
    // count is asserted before the loop because m_heard is indexed by the expected length. The log
    // is emptied at the end, so a second call in the same test sees just what came after the
    // first.
    void expectHeard(const std::vector<Heard>& expected) {
        view().pollEvents();
        ASSERT_EQ(m_heard.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(m_heard[i].phase, expected[i].phase) << "event " << i;
            EXPECT_EQ(m_heard[i].id, expected[i].id) << "event " << i;
            EXPECT_NEAR(m_heard[i].at.x, expected[i].at.x, 1e-3) << "event " << i;
            EXPECT_NEAR(m_heard[i].at.y, expected[i].at.y, 1e-3) << "event " << i;
        }
        m_heard.clear();
    }

    std::vector<Heard> m_heard;
    // expectHeard() does not empty this one, so it covers the whole test.
    std::vector<std::size_t> m_moveEvents; // touches in each move event
    std::vector<std::string> m_keys;
};

TEST_F(SdlInputMapperTest, LeftMouseButtonIsFingerZeroInDesignUnits) {
    mouseMotion(5, 5);                                          // nothing is down: no touch
    mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_RIGHT); // other buttons are no finger
    // Window (10, 20) doubles to (20, 40), and flipping y gives 192 - 40 = 152. In the same way
    // (30, 40) becomes (60, 112).
    mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20);
    mouseMotion(30, 40);
    mouseButton(SDL_MOUSEBUTTONUP, 30, 40);
    // The button is up again, so this move must not be heard.
    mouseMotion(50, 50);
    expectHeard(
        {{"began", 0, {20.0f, 152.0f}}, {"moved", 0, {60.0f, 112.0f}}, {"ended", 0, {60.0f, 112.0f}}});
}

TEST_F(SdlInputMapperTest, ScreenFingersTakeTheSmallestFreeNumberFromOne) {
    finger(SDL_FINGERDOWN, 77, 0.25f, 0.5f);
    finger(SDL_FINGERDOWN, 78, 0.5f, 0.25f);
    // The move is held back until the lift below, and then reported for both fingers, finger 1 at
    // its old place.
    finger(SDL_FINGERMOTION, 78, 0.5f, 0.5f);
    finger(SDL_FINGERUP, 77, 0.25f, 0.5f);
    // Number 2 is still down but the lift has freed 1, so the new finger becomes 1. The window's
    // lower right corner is (256, 0) in design units.
    finger(SDL_FINGERDOWN, 79, 1.0f, 1.0f);
    expectHeard({{"began", 1, {64.0f, 96.0f}},
                 {"began", 2, {128.0f, 144.0f}},
                 {"moved", 1, {64.0f, 96.0f}},
                 {"moved", 2, {128.0f, 96.0f}},
                 {"ended", 1, {64.0f, 96.0f}},
                 {"began", 1, {256.0f, 0.0f}}});
}

// A device reports every finger that is down in each move, and the game's pinch needs both fingers in
// one event; SDL reports each finger's move on its own, so a poll's moves are handed on together.
TEST_F(SdlInputMapperTest, TheFingersMovesOfAPollComeAsOneEventOfEveryFingerDown) {
    finger(SDL_FINGERDOWN, 5, 0.25f, 0.5f);
    finger(SDL_FINGERDOWN, 6, 0.75f, 0.5f);
    // Takes the two touches down in a poll of their own, so that the next poll holds nothing but
    // moves.
    view().pollEvents();
    m_heard.clear();
    finger(SDL_FINGERMOTION, 5, 0.2f, 0.5f);
    finger(SDL_FINGERMOTION, 6, 0.8f, 0.5f);
    finger(SDL_FINGERMOTION, 5, 0.125f, 0.5f); // the latest place counts
    expectHeard({{"moved", 1, {32.0f, 96.0f}}, {"moved", 2, {204.8f, 96.0f}}});
    // One finger moving alone still brings the other along, where it stands.
    finger(SDL_FINGERMOTION, 6, 0.875f, 0.5f);
    // A lift hands on the moves before it first.
    finger(SDL_FINGERMOTION, 5, 0.25f, 0.25f);
    // Finger 5 was last at (0.25, 0.25), which is (64, 192 - 48 = 144), and finger 6 at 0.875 *
    // 256 = 224. Both are heard as moved before the first one ends.
    finger(SDL_FINGERUP, 5, 0.25f, 0.25f);
    // Just one finger is left, so this move comes alone at the end of the poll.
    finger(SDL_FINGERMOTION, 6, 1.0f, 0.5f);
    expectHeard({{"moved", 1, {64.0f, 144.0f}},
                 {"moved", 2, {224.0f, 96.0f}},
                 {"ended", 1, {64.0f, 144.0f}},
                 {"moved", 2, {256.0f, 96.0f}}});
    // One event of two touches from the first checked poll, then one of two before the lift and
    // one of a single touch after it.
    EXPECT_EQ(m_moveEvents, (std::vector<std::size_t>{2, 2, 1}));
}

TEST_F(SdlInputMapperTest, EachWheelNotchIsAPinchAboutThePointer) {
    // The two touches start half the spread to the left and right of the pointer.
    const float half = SdlInputMapper::kPinchSpread / 2.0f;
    // One notch forward multiplies that distance by the step.
    const float out = half * SdlInputMapper::kPinchStep;
    // Two notches back in one event make one pinch with the step to the power of -2, not two
    // pinches.
    const float in = half * std::pow(SdlInputMapper::kPinchStep, -2.0f);
    // Window (64, 48) is design (128, 96).
    wheel(1, 64, 48);
    // Starts again from the plain spread: the first pinch has ended and leaves nothing over.
    wheel(-2, 64, 48);
    expectHeard({{"began", 100, {128.0f - half, 96.0f}},
                 {"began", 101, {128.0f + half, 96.0f}},
                 {"moved", 100, {128.0f - out, 96.0f}},
                 {"moved", 101, {128.0f + out, 96.0f}},
                 {"ended", 100, {128.0f - out, 96.0f}},
                 {"ended", 101, {128.0f + out, 96.0f}},
                 {"began", 100, {128.0f - half, 96.0f}},
                 {"began", 101, {128.0f + half, 96.0f}},
                 {"moved", 100, {128.0f - in, 96.0f}},
                 {"moved", 101, {128.0f + in, 96.0f}},
                 {"ended", 100, {128.0f - in, 96.0f}},
                 {"ended", 101, {128.0f + in, 96.0f}}});
    // Each pinch lifts its own touches, so none stays down after the poll.
    EXPECT_EQ(Stage::instance().input().activeTouchCount(), 0u);
}

TEST_F(SdlInputMapperTest, EscapeIsTheBackKey) {
    key(SDL_KEYDOWN, SDLK_a);
    key(SDL_KEYUP, SDLK_a);
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    key(SDL_KEYUP, SDLK_ESCAPE);
    view().pollEvents();
    // The letter key leaves no entry at all; just Escape is passed on.
    EXPECT_EQ(m_keys, (std::vector<std::string>{"pressed 6", "released 6"}));
    EXPECT_EQ(KeyCode::Back, 6);
}

// The events are made when the cases are registered, before a test has a window, so the window's
// id is missing here.
struct QuitCase {
    const char* name;
    SDL_Event event;
};

SDL_Event quitEvent() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    return e;
}

SDL_Event windowClosed() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    return e;
}

class SdlQuitTest : public SdlInputMapperTest, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(SdlQuitTest, AsksTheViewToQuit) {
    // Shows that the later true comes from the event and was not there from the start.
    EXPECT_FALSE(view().quitRequested());
    SDL_Event event = GetParam().event;
    // Filled in now that the window exists. A plain quit event has no such field, but SDL_Event is
    // a union with room for it, so both kinds take the same path.
    event.window.windowID = view().windowId();
    push(event);
    view().pollEvents();
    EXPECT_TRUE(view().quitRequested());
}

INSTANTIATE_TEST_SUITE_P(Cases, SdlQuitTest,
                         ::testing::Values(QuitCase{"QuitRequest", quitEvent()},
                                           QuitCase{"WindowClosed", windowClosed()}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// The desktop's background is a minimised window: the application stops its frame loop there and
// starts it again when the window comes back, as it does when a device sends the game away.
class LoopSwitchingApplication : public Application {
public:
    void onEnteredBackground() override { Stage::instance().stopLoop(); }
    void onWillEnterForeground() override { Stage::instance().startLoop(); }
};

SDL_Event windowEvent(uint32_t windowId, uint8_t kind) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = kind;
    e.window.windowID = windowId;
    return e;
}

TEST_F(SdlInputMapperTest, MinimisingIsTheBackgroundAndLosingFocusLiftsTheFingers) {
    // Handed to nobody: making it is enough for it to be told of the window's changes, so it has
    // to live through the polls below.
    LoopSwitchingApplication app;
    push(windowEvent(view().windowId(), SDL_WINDOWEVENT_MINIMIZED));
    view().pollEvents();
    EXPECT_FALSE(Stage::instance().isLoopRunning());
    push(windowEvent(view().windowId(), SDL_WINDOWEVENT_RESTORED));
    view().pollEvents();
    EXPECT_TRUE(Stage::instance().isLoopRunning());

    // The touch is put down directly in the input, without SDL, so just the loss of focus can lift
    // it. A release that happens while another window has the focus may not be reported here, and
    // the touch would stay down.
    Stage::instance().input().touchBegan(0, {10, 10});
    push(windowEvent(view().windowId(), SDL_WINDOWEVENT_FOCUS_LOST));
    view().pollEvents();
    EXPECT_EQ(Stage::instance().input().activeTouchCount(), 0u);
}

} // namespace
} // namespace gc::test
