/*
 * Passes both set and add through held_fraction, together with the old value.
 */
#include "game/level_play/gauge.h"

#include "engine/core/fraction.h"

void Gauge::set(double value) { m_value = engine::held_fraction(m_value, value); }
