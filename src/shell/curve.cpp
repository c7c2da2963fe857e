/*
 * Stores keyframes in two parallel arrays and reads a value between them. A query turns the given
 * time into local time since the start, wrapped or held at the last key, then finds the key at or
 * before it and blends towards the next. Keys must be set in ascending time order, because the
 * search stops at the first later key and the last entry gives the length.
 */
#include "shell/curve.h"

#include <new>

Animation::Animation() = default;

Animation::Animation(uint32_t count, int start, bool loop) : m_Start(start), m_Loop(loop) {
    // The qualified name avoids virtual dispatch, which could not reach a derived class from a
    // constructor anyway.
    Animation::Allocate(count);
}

Animation::~Animation() {
    Animation::Free();
}

bool Animation::Init(uint32_t count, int start, bool loop) {
    bool ok = Allocate(count);
    SetStartTime(start);
    SetLoop(loop);
    return ok;
}

bool Animation::Allocate(uint32_t count) {
    // Old keys go first, so any failure below leaves an empty curve.
    Free();
    if (count == 0) return true;
    // At this count the four-byte entries would take 4 GiB, more than a 32-bit size can hold.
    if (count >= 0x40000000u) return false;
    m_Times = new (std::nothrow) uint32_t[count]();
    m_Values = new (std::nothrow) float[count]();
    if (!m_Times || !m_Values) {
        Free();
        return false;
    }
    m_Count = count;
    return true;
}

void Animation::Free() {
    delete[] m_Times;
    delete[] m_Values;
    m_Times = nullptr;
    m_Values = nullptr;
    m_Count = 0;
}

void Animation::SetKey(uint32_t index, uint32_t time, float value) {
    if (index >= m_Count) return;
    m_Times[index] = time;
    m_Values[index] = value;
}

bool Animation::IsFinished(int t) const {
    if (m_Loop || m_Count == 0) return false;
    // Local time is clamped to the last key time, so compare the time since the start itself.
    if (t < m_Start) return false;
    return static_cast<uint32_t>(t) - static_cast<uint32_t>(m_Start) > m_Times[m_Count - 1];
}

uint32_t Animation::LocalTime(int t) const {
    if (m_Count == 0 || t < m_Start) return 0;
    uint32_t since = static_cast<uint32_t>(t) - static_cast<uint32_t>(m_Start);
    uint32_t last = m_Times[m_Count - 1];
    // With a last key at 100, time 250 becomes 50 and time 100 wraps to 0; a last time of 0 would
    // make the remainder divide by zero.
    if (m_Loop) return last == 0 ? 0 : since % last;
    return since < last ? since : last;
}

uint32_t Animation::KeyIndex(uint32_t t) const {
    if (m_Count == 0) return 0;
    uint32_t last = m_Times[m_Count - 1];
    if (t > last) return 0;
    if (t == last) return m_Count - 1;
    uint32_t i = 0;
    for (uint32_t k = 1; k < m_Count && m_Times[k] <= t; ++k)
        i = k;
    return i;
}

float AnimationLinear::GetValue(int t) const {
    if (m_Count == 0) return 0.0f;
    uint32_t lt = LocalTime(t);
    uint32_t i = KeyIndex(lt);
    // The last key has no successor, so its value is returned before i + 1 is read.
    if (i >= m_Count - 1) return m_Values[m_Count - 1];
    // In double, so a time before the first key or keys out of order cannot wrap around.
    double span = static_cast<double>(m_Times[i + 1]) - static_cast<double>(m_Times[i]);
    if (span == 0) return m_Values[i + 1];
    // Keys of 10 at time 0 and 20 at time 100 give f of 0.25 at time 25, hence 12.5.
    double f = (static_cast<double>(lt) - static_cast<double>(m_Times[i])) / span;
    return static_cast<float>(m_Values[i] + f * (static_cast<double>(m_Values[i + 1]) - m_Values[i]));
}
