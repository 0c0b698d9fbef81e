// The game's own transcendental functions: close to libm's everywhere play uses them, with the
// special values libm gives, and built only from correctly rounded operations.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "platform/core/Math.h"

namespace {

using namespace bt;

// Distance in float steps between two floats (0 when equal).
int64_t UlpDistance(float a, float b) {
  // Read as an integer, a negative float is INT32_MIN plus its magnitude bits, so subtracting
  // turns it into minus that magnitude. Both zeros map to 0 and the smallest negative float to -1,
  // which makes neighbours differ by 1 even across zero. The result is 64-bit because the distance
  // between two large floats of opposite sign overflows 32 bits.
  auto ordered = [](float f) {
    int32_t i;
    std::memcpy(&i, &f, sizeof i);
    return i < 0 ? static_cast<int64_t>(INT32_MIN) - i : static_cast<int64_t>(i);
  };
  return std::llabs(ordered(a) - ordered(b));
}

// The reference works in double, so the error of its result, once rounded to float, is tiny beside
// the float step being measured.
struct Function {
  const char* name;
  float (*ours)(float);
  double (*reference)(double);
  float from, to;
};

// Atan2 and Pow take two arguments; these wrappers fix one of them, the same on both sides, so
// that they fit the table's one-argument pointers.
float Atan2OfOne(float y) { return Mathf::Atan2(y, 1.0f); }
double ReferenceAtan2OfOne(double y) { return std::atan2(y, 1.0); }
float PowOfTwo(float e) { return Mathf::Pow(2.0f, e); }
double ReferencePowOfTwo(double e) { return std::pow(2.0, e); }

TEST(StableMath, StaysWithinOneFloatStepOfLibmOverThePlayedRange) {
  const Function functions[] = {
      {"Sin", Mathf::Sin, std::sin, -1000.0f, 1000.0f},     {"Cos", Mathf::Cos, std::cos, -1000.0f, 1000.0f},
      {"Tan", Mathf::Tan, std::tan, -1.5f, 1.5f},           {"Asin", Mathf::Asin, std::asin, -1.0f, 1.0f},
      {"Acos", Mathf::Acos, std::acos, -1.0f, 1.0f},        {"Atan", Mathf::Atan, std::atan, -1e4f, 1e4f},
      {"Atan2", Atan2OfOne, ReferenceAtan2OfOne, -50.0f, 50.0f},
      {"Exp", Mathf::Exp, std::exp, -80.0f, 80.0f},         {"Log", Mathf::Log, std::log, 1e-30f, 1e30f},
      {"Pow", PowOfTwo, ReferencePowOfTwo, -60.0f, 60.0f},  {"Cbrt", Mathf::Cbrt, std::cbrt, -1e6f, 1e6f},
      {"Exp2", Mathf::Exp2, std::exp2, -100.0f, 100.0f},    {"Log2", Mathf::Log2, std::log2, 1e-30f, 1e30f},
  };
  // An odd count puts a sample exactly in the middle: i = 10000 gives t = 0.5, which is x = 0 for
  // the symmetric ranges.
  constexpr int kSamples = 20001;
  for (const Function& f : functions) {
    int64_t worst = 0;
    float worstAt = 0.0f;
    for (int i = 0; i < kSamples; ++i) {
      const float t = static_cast<float>(i) / (kSamples - 1);
      // Log and Cbrt sweep their range on a log scale.
      const bool logScale = f.from > 0.0f;
      // Taken by the rows with a positive start, Log and Log2. Steps are equal in the exponent, so
      // t = 0.5 lands near 1; a linear sweep from 1e-30 to 1e30 would jump to about 5e25 at its
      // second sample.
      const float x = logScale ? std::exp(std::log(f.from) + t * (std::log(f.to) - std::log(f.from)))
                               : f.from + t * (f.to - f.from);
      const float expected = static_cast<float>(f.reference(static_cast<double>(x)));
      const int64_t d = UlpDistance(f.ours(x), expected);
      if (d > worst) worst = d, worstAt = x;
    }
    EXPECT_LE(worst, 1) << f.name << " is " << worst << " float steps off at " << worstAt;
  }
}

TEST(StableMath, Atan2CoversEveryQuadrantAndTheAxes) {
  const float values[] = {-3.0f, -1.0f, -0.25f, 0.0f, 0.25f, 1.0f, 3.0f};
  for (float y : values)
    for (float x : values)
      EXPECT_LE(UlpDistance(Mathf::Atan2(y, x), static_cast<float>(std::atan2(double{y}, double{x}))), 1)
          << "atan2(" << y << ", " << x << ")";
  EXPECT_FLOAT_EQ(Mathf::Atan2(0.0f, -1.0f), kPi);
  // The loop above holds only positive zero. On the negative x axis the sign of a zero y chooses
  // between pi and minus pi.
  EXPECT_FLOAT_EQ(Mathf::Atan2(-0.0f, -1.0f), -kPi);
}

TEST(StableMath, SpecialValuesAreThoseOfLibm) {
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_TRUE(std::isnan(Mathf::Sin(inf)));
  EXPECT_TRUE(std::isnan(Mathf::Asin(1.5f)));
  EXPECT_TRUE(std::isnan(Mathf::Log(-1.0f)));
  EXPECT_EQ(Mathf::Log(0.0f), -inf);
  EXPECT_EQ(Mathf::Exp(-inf), 0.0f);
  EXPECT_EQ(Mathf::Exp(inf), inf);
  EXPECT_EQ(Mathf::Exp(0.0f), 1.0f);
  EXPECT_EQ(Mathf::Pow(5.0f, 0.0f), 1.0f);
  EXPECT_EQ(Mathf::Pow(0.0f, 2.0f), 0.0f);
  EXPECT_FLOAT_EQ(Mathf::Pow(-2.0f, 3.0f), -8.0f);
  // A negative base has a real result only for a whole exponent, so 3 gives -8 and 0.5 gives NaN.
  EXPECT_TRUE(std::isnan(Mathf::Pow(-2.0f, 0.5f)));
  EXPECT_EQ(Mathf::Cbrt(-27.0f), -3.0f);
  EXPECT_EQ(Mathf::Log2(1024.0f), 10.0f);
  EXPECT_EQ(Mathf::Exp2(-3.0f), 0.125f);
  EXPECT_EQ(Mathf::Atan(inf), static_cast<float>(std::atan(double{inf})));
}

}  // namespace
