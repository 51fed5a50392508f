#pragma once

namespace valvora
{
namespace flash
{

// The flash jobs' progress as the Programming tab's bar holds it, with the
// bar's own rules: a value outside 0..maximum is ignored, and a new maximum
// below the value resets the value to -1. The jobs decide their end by this
// value, so the rules are kept exactly.
class Progress
{
  public:
    static constexpr int initialMaximum = 256;

    int value() const { return value_; }
    int maximum() const { return maximum_; }

    void setValue(int value)
    {
        if (value > maximum_ || value < 0)
            return;
        value_ = value;
    }
    void setMaximum(int maximum)
    {
        if (maximum == maximum_)
            return;
        maximum_ = maximum < 0 ? 0 : maximum;
        if (value_ < -1 || value_ > maximum_)
            value_ = -1;
    }

  private:
    int maximum_ = initialMaximum;
    int value_ = 0;
};

} // namespace flash
} // namespace valvora
