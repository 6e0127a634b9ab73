#include "timed/BRIODelegator.h"

BRIODelegator::~BRIODelegator() = default;
