#pragma once
// Keyframe curves over integer time.
#include <cstdint>

class Animation {
  public:
    Animation();
    Animation(uint32_t count, int start, bool loop);
    virtual ~Animation();
    Animation(const Animation&) = delete;
    Animation& operator=(const Animation&) = delete;

    virtual bool Init(uint32_t count, int start, bool loop);
    // Fails (leaving the curve empty) for a count of 0x40000000 or more or when memory runs out.
    virtual bool Allocate(uint32_t count);
    virtual void Free();
    virtual void SetKey(uint32_t index, uint32_t time, float value);
    virtual void SetStartTime(int t) { m_Start = t; }
    virtual void SetLoop(bool loop) { m_Loop = loop; }
    virtual int GetStartTime() const { return m_Start; }
    virtual bool GetLoop() const { return m_Loop; }
    // True once a curve that does not loop is past its last key time.
    virtual bool IsFinished(int t) const;
    virtual float GetValue(int t) const = 0;
    virtual uint32_t LocalTime(int t) const;
    virtual uint32_t KeyIndex(uint32_t t) const;

    uint32_t KeyCount() const { return m_Count; }

  protected:
    uint32_t m_Count = 0;
    uint32_t* m_Times = nullptr;
    float* m_Values = nullptr;
    int m_Start = 0;
    bool m_Loop = false;
};

class AnimationLinear : public Animation {
  public:
    using Animation::Animation;
    float GetValue(int t) const override;
};
