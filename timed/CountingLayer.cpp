/*
 * Counts down by chaining: startCounting shows a number whose animation ends in onCountingDown,
 * which starts the next number or reports to the delegator. The delegator is read only after the
 * last number, so it can be set once init has already started the count.
 */
#include "timed/CountingLayer.h"

#include "engine/action/CallFunction.h"
#include "engine/action/Delay.h"
#include "engine/action/EaseAction.h"
#include "engine/action/FadeTo.h"
#include "engine/action/ScaleBy.h"
#include "engine/action/Sequence.h"
#include "engine/input/TouchListener.h"
#include "engine/app/Stage.h"
#include "engine/ui/TextLabel.h"
#include "timed/BRIODelegator.h"

#include <string>

CountingLayer* CountingLayer::create() {
    return gc::makeShared<CountingLayer>();
}

CountingLayer* CountingLayer::create(BRIODelegator* delegator) {
    CountingLayer* layer = create();
    if (layer) {
        layer->setBRIODelagator(delegator);
    }
    return layer;
}

bool CountingLayer::init() {
    if (!gc::Layer::init()) {
        return false;
    }
    gc::TouchListener* blocker = gc::TouchListener::create();
    // Both settings are needed: onBegan claims every touch, and swallowing keeps the claimed touch
    // from the nodes beneath.
    blocker->swallow = true;
    blocker->onBegan = [](gc::Touch&) { return true; };
    addInputListener(blocker);
    startCounting(kFirstNumber);
    return true;
}

void CountingLayer::startCounting(int number) {
    const gc::Size visible = gc::Stage::instance().visibleSize();
    gc::TextLabel* label = gc::TextLabel::create(std::to_string(number), kFont, kFontSize);
    if (!label) {
        return;
    }
    label->setAnchor({0.5f, 0.5f});
    label->setPosition(visible.width / 2, visible.height / 2);
    // The steps take 0.8 + 0.05 + 0.15 = 1 second, and the call comes last, so numbers follow each
    // other without overlap.
    label->runAction(gc::Sequence::create(
        {gc::EaseAction::create(gc::ScaleBy::create(kGrowSeconds, kGrowFactor), gc::EaseCurve::SineIn),
         gc::FadeOut::create(kFadeSeconds), gc::Delay::create(kRestSeconds),
         gc::CallFunction::create([this, label, number] { onCountingDown(label, number); })}));
    addChild(label);
}

void CountingLayer::onCountingDown(gc::TextLabel*, int number) {
    const int next = number - 1;
    // After 1 the next would be 0, which is not shown but ends the count.
    if (next > 0) {
        startCounting(next);
    } else if (m_delegator) {
        m_delegator->onDialogAction(tag(), kFinished);
    }
}
