// Gauge: a fraction held within 0..1 that the level's progress is kept in (the hook-up and the
// parking). Repeated small steps land exactly on the ends, because the level waits for a gauge that
// reads exactly 1. Plain game state: an image only shows it.
#pragma once

class Gauge {
public:
    double value() const { return m_value; }
    bool full() const { return m_value == 1.0; }
    bool empty() const { return m_value == 0.0; }
    void set(double value);
    void add(double step) { set(m_value + step); }

private:
    double m_value = 0.0;
};
