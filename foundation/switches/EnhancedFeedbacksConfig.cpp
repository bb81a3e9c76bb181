/*
 * Registers the test name and the flag as serialized asset fields.
 */
#include "foundation/switches/EnhancedFeedbacksConfig.h"

#include "engine/scene/Reflection.h"

ENG_ASSET(EnhancedFeedbacksConfig, eng::Asset)
ENG_FIELDS(EnhancedFeedbacksConfig, _abTestName, _useEnhancedFeedbacks)
