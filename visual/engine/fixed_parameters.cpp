/*
 * Overwrites the engine's whole parameter record, including any look applied before.
 */
#include "visual/engine/visual_engine.h"

namespace tobrelle::visual {

void ApplyFixedParameters(VisualEngine& engine) { engine.parameters = kFixedVisualParameters; }

}  // namespace tobrelle::visual
