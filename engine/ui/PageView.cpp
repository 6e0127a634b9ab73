/*
 * Shows a page by moving only the container: page i lies i page widths along inside it, so the
 * container's x is minus that distance. Touches on the page view itself and touches handed over
 * through the intercept calls run the same began, moved, ended sequence, which follows one finger
 * by its id. Its end, finishGesture(), picks a page and starts the scheduled settle that
 * scrollToPage() also uses when animated.
 */
#include "engine/ui/PageView.h"

#include "engine/action/Easing.h"
#include "engine/input/Touch.h"

#include <algorithm>
#include <cmath>

namespace gc {

namespace {
const std::string kSettleKey = "gc.pageview.settle";
}

bool PageView::init() {
    if (!Panel::init()) {
        return false;
    }
    m_container = Node::create();
    addChild(m_container.get());
    setClippingEnabled(true);
    return true;
}

void PageView::setContentSize(Size size) {
    Panel::setContentSize(size);
    layoutPages();
}

void PageView::addPage(Panel* page) {
    if (!page || page->parent()) {
        return;
    }
    m_container->addChild(page);
    layoutPages();
}

void PageView::removeAllPages() {
    m_container->removeAllChildren();
    m_currentPage = 0;
    m_container->setPosition(0.0f, 0.0f);
}

std::size_t PageView::pageCount() const {
    std::size_t count = 0;
    for (const Handle<Node>& child : m_container->children()) {
        count += dynamic_cast<Panel*>(child.get()) ? 1 : 0;
    }
    return count;
}

Panel* PageView::page(std::size_t index) const {
    for (const Handle<Node>& child : m_container->children()) {
        // The index counts down on panels only, since the null test comes first: with children
        // panel, plain node, panel, index 1 gives the third child.
        if (auto* p = dynamic_cast<Panel*>(child.get()); p && index-- == 0) {
            return p;
        }
    }
    return nullptr;
}

void PageView::layoutPages() {
    // The container exists only after init(), and setContentSize() may be called before that.
    if (!m_container) {
        return;
    }
    const Size size = contentSize();
    float x = 0.0f;
    for (const Handle<Node>& child : m_container->children()) {
        if (auto* p = dynamic_cast<Panel*>(child.get())) {
            p->setAnchor({0.0f, 0.0f});
            p->setContentSize(size);
            p->setPosition(x, 0.0f);
            x += size.width;
        }
    }
    // A drag or a settle is steering the container; placing it here would make the pages jump
    // under it.
    if (!m_dragging && !isSettling()) {
        m_container->setPosition(pageOffset(m_currentPage), 0.0f);
    }
}

bool PageView::isSettling() const {
    return isScheduled(kSettleKey);
}

void PageView::setCurrentPage(int index) {
    if (index == m_currentPage) {
        return;
    }
    m_currentPage = index;
    if (m_onPageChanged) {
        // Runs a copy, so the callback may replace itself through setOnPageChanged() while it is
        // running. The new index is already stored, so currentPage() agrees with the argument.
        auto callback = m_onPageChanged;
        callback(this, index);
    }
}

void PageView::scrollToPage(int index, bool animated) {
    if (index < 0 || static_cast<std::size_t>(index) >= pageCount()) {
        return;
    }
    m_dragging = false;
    // Forgets the finger as well, so the rest of its gesture cannot pull the pages away from the
    // requested one.
    m_touchId = -1;
    if (animated) {
        settleTo(index, kSettleSeconds);
        return;
    }
    unschedule(kSettleKey);
    m_container->setPosition(pageOffset(index), 0.0f);
    setCurrentPage(index);
}

void PageView::settleTo(int index, float seconds) {
    m_settleFrom = m_container->position().x;
    m_settleTo = pageOffset(index);
    m_settleElapsed = 0.0f;
    m_settleDuration = seconds;
    schedule(
        [this](float dt) {
            m_settleElapsed += dt;
            const float t = std::min(1.0f, m_settleElapsed / m_settleDuration);
            m_container->setPosition(m_settleFrom + (m_settleTo - m_settleFrom) * Easing::sineOut(t), 0.0f);
            if (t >= 1.0f) {
                unschedule(kSettleKey);
            }
        },
        kSettleKey);
    // The page counts as current from the start of the move, not its end; a finger that catches
    // the settle therefore starts from the page it was heading for.
    setCurrentPage(index);
}

float PageView::localX(const Touch& touch) const {
    return toNode(touch.location()).x;
}

void PageView::interceptBegan(Touch& touch) {
    if (m_touchId >= 0 || pageCount() == 0) {
        return;
    }
    // A finger that lands while the pages settle catches them where they are.
    unschedule(kSettleKey);
    m_touchId = touch.id();
    // Measured in the page view's space, not the container's: the container moves with the finger
    // and would distort the distance.
    m_touchStartX = localX(touch);
    m_offsetAtStart = m_container->position().x;
    m_pageAtStart = m_currentPage;
    m_dragging = false;
}

bool PageView::interceptMoved(Touch& touch) {
    if (touch.id() != m_touchId) {
        return false;
    }
    const float dx = localX(touch) - m_touchStartX;
    if (!m_dragging && std::abs(dx) > kDragStart) {
        m_dragging = true;
    }
    if (m_dragging) {
        const float width = contentSize().width;
        // The ends give by a third of a page: three pages of width 300 let the container's x run
        // from -700 to 100.
        const float lowest = pageOffset(static_cast<int>(pageCount()) - 1) - width / 3.0f;
        m_container->setPosition(std::clamp(m_offsetAtStart + dx, lowest, width / 3.0f), 0.0f);
    }
    return m_dragging;
}

void PageView::interceptEnded(Touch& touch) {
    if (touch.id() == m_touchId) {
        finishGesture();
    }
}

void PageView::interceptCancelled(Touch& touch) {
    if (touch.id() == m_touchId) {
        finishGesture();
    }
}

void PageView::finishGesture() {
    m_touchId = -1;
    const int last = static_cast<int>(pageCount()) - 1;
    const float width = contentSize().width;
    // A touch that never became a drag returns to the page that was current when it began, which
    // resumes a settle it had interrupted.
    int target = m_pageAtStart;
    if (m_dragging && width > 0.0f && last >= 0) {
        const float offset = m_container->position().x;
        target = std::clamp(static_cast<int>(std::lround(-offset / width)), 0, last);
        const float swipe = offset - pageOffset(m_pageAtStart);
        // With width 300, a drag from page 0 to x = -60 rounds back to page 0, but 60 exceeds the
        // 45 that 0.15 of a page allows, so page 1 is taken.
        if (target == m_pageAtStart && std::abs(swipe) > width * kSwipeFraction) {
            target = std::clamp(m_pageAtStart + (swipe < 0.0f ? 1 : -1), 0, last);
        }
    }
    m_dragging = false;
    if (m_container->position().x != pageOffset(target)) {
        settleTo(target, kSettleSeconds);
    } else {
        setCurrentPage(target);
    }
}

} // namespace gc
