// The transcendental functions play uses, computed from +, -, *, / and sqrt only (each correctly
// rounded by IEEE 754, and no contraction into fused multiply-add: see CMakeLists.txt), so every
// build and platform gets the same bits. libm's versions differ in their last bits between glibc,
// musl and the browser's libc, which is enough to make two builds play a round differently.
//
// Each works in double with a series whose truncation error lies far below a float's precision;
// the float overloads round that once.
#include "platform/core/Math.h"

#include <cmath>
#include <initializer_list>
#include <limits>

namespace bt::Mathf {

namespace {

constexpr double kPiD = 3.14159265358979323846;
constexpr double kHalfPiD = 1.57079632679489661923;
constexpr double kLn2 = 0.693147180559945309417;
// pi/2 split so that k * kHalfPiHigh is exact for the k a float argument can need.
constexpr double kHalfPiHigh = 1.57079632673412561417e+00;
constexpr double kHalfPiLow = 6.07710050650619224932e-11;
// ln 2 split the same way, for exp's reduction.
constexpr double kLn2High = 6.93147180369123816490e-01;
constexpr double kLn2Low = 1.90821492927058770002e-10;

/// The polynomial with `coefficients` (highest power first) at `z`, by Horner's rule.
double Horner(std::initializer_list<double> coefficients, double z) {
  const double* c = coefficients.begin();
  double p = *c;
  while (++c != coefficients.end()) p = p * z + *c;
  return p;
}

/// sin(r) for |r| <= pi/4: the Taylor series to r^17 (next term < 1e-19).
double SinKernel(double r) {
  const double z = r * r;
  const double p = Horner({1.0 / 355687428096000.0, -1.0 / 1307674368000.0, 1.0 / 6227020800.0, -1.0 / 39916800.0,
                           1.0 / 362880.0, -1.0 / 5040.0, 1.0 / 120.0, -1.0 / 6.0},  // ±1/17! ... 1/3!
                          z);
  return r + r * z * p;
}

/// cos(r) for |r| <= pi/4: the Taylor series to r^18.
double CosKernel(double r) {
  const double z = r * r;
  const double p = Horner({-1.0 / 6402373705728000.0, 1.0 / 20922789888000.0, -1.0 / 87178291200.0,
                           1.0 / 479001600.0, -1.0 / 3628800.0, 1.0 / 40320.0, -1.0 / 720.0, 1.0 / 24.0},  // ±1/18! ... 1/4!
                          z);
  return 1.0 - 0.5 * z + z * z * p;
}

/// x = k * pi/2 + r with |r| <= pi/4 (about); returns k mod 4.
int ReduceQuarterTurns(double x, double& r) {
  const double k = std::floor(x * (2.0 / kPiD) + 0.5);
  r = (x - k * kHalfPiHigh) - k * kHalfPiLow;
  const double quarter = k - 4.0 * std::floor(k * 0.25);
  return static_cast<int>(quarter);
}

/// atan(t) for |t| <= tan(pi/16): the alternating series to t^23.
double AtanKernel(double t) {
  const double z = t * t;
  const double p = Horner({-1.0 / 23.0, 1.0 / 21.0, -1.0 / 19.0, 1.0 / 17.0, -1.0 / 15.0, 1.0 / 13.0, -1.0 / 11.0,
                           1.0 / 9.0, -1.0 / 7.0, 1.0 / 5.0, -1.0 / 3.0},
                          z);
  return t + t * z * p;
}

}  // namespace

double Sin(double x) {
  if (!std::isfinite(x)) return std::numeric_limits<double>::quiet_NaN();
  double r = 0.0;
  switch (ReduceQuarterTurns(x, r)) {
    case 0: return SinKernel(r);
    case 1: return CosKernel(r);
    case 2: return -SinKernel(r);
    default: return -CosKernel(r);
  }
}

double Cos(double x) {
  if (!std::isfinite(x)) return std::numeric_limits<double>::quiet_NaN();
  double r = 0.0;
  switch (ReduceQuarterTurns(x, r)) {
    case 0: return CosKernel(r);
    case 1: return -SinKernel(r);
    case 2: return -CosKernel(r);
    default: return SinKernel(r);
  }
}

double Tan(double x) { return Sin(x) / Cos(x); }

double Atan(double x) {
  if (std::isnan(x)) return x;
  if (std::isinf(x)) return x > 0 ? kHalfPiD : -kHalfPiD;
  const bool negative = x < 0.0;
  double a = negative ? -x : x;
  // atan(a) = pi/2 - atan(1/a) brings a into [0, 1]; two halvings of the angle
  // (atan(a) = 2 atan(a / (1 + sqrt(1 + a^2)))) bring it below tan(pi/16).
  const bool inverted = a > 1.0;
  if (inverted) a = 1.0 / a;
  a = a / (1.0 + std::sqrt(1.0 + a * a));
  a = a / (1.0 + std::sqrt(1.0 + a * a));
  double angle = 4.0 * AtanKernel(a);
  if (inverted) angle = kHalfPiD - angle;
  return negative ? -angle : angle;
}

double Atan2(double y, double x) {
  if (std::isnan(x) || std::isnan(y)) return std::numeric_limits<double>::quiet_NaN();
  const double halfTurn = std::signbit(y) ? -kPiD : kPiD;
  if (x == 0.0) {
    if (y == 0.0) return std::signbit(x) ? halfTurn : y;
    return y > 0.0 ? kHalfPiD : -kHalfPiD;
  }
  if (std::isinf(x) || std::isinf(y)) {
    if (std::isinf(x) && std::isinf(y)) return (x > 0 ? 0.25 : 0.75) * halfTurn;
    if (std::isinf(y)) return y > 0 ? kHalfPiD : -kHalfPiD;
    return x > 0 ? std::copysign(0.0, y) : halfTurn;
  }
  // Divide the smaller by the larger, so the quotient stays in [-1, 1].
  if (std::fabs(y) > std::fabs(x)) {
    const double angle = (y > 0.0 ? kHalfPiD : -kHalfPiD) - Atan(x / y);
    return angle;
  }
  const double angle = Atan(y / x);
  if (x > 0.0) return angle;
  return angle + halfTurn;
}

double Asin(double x) {
  if (!(x >= -1.0 && x <= 1.0)) return std::numeric_limits<double>::quiet_NaN();
  return Atan2(x, std::sqrt((1.0 - x) * (1.0 + x)));
}

double Acos(double x) {
  if (!(x >= -1.0 && x <= 1.0)) return std::numeric_limits<double>::quiet_NaN();
  return Atan2(std::sqrt((1.0 - x) * (1.0 + x)), x);
}

double Exp(double x) {
  if (std::isnan(x)) return x;
  if (x > 709.78) return std::numeric_limits<double>::infinity();
  if (x < -745.2) return 0.0;
  const double k = std::floor(x / kLn2 + 0.5);
  const double r = (x - k * kLn2High) - k * kLn2Low;  // |r| <= ln2 / 2
  // e^r by its Taylor series to r^17 (next term < 1e-24 here).
  double p = 1.0 / 355687428096000.0;
  const double factorials[] = {20922789888000.0, 1307674368000.0, 87178291200.0, 6227020800.0, 479001600.0,
                               39916800.0,       3628800.0,       362880.0,      40320.0,      5040.0,
                               720.0,            120.0,           24.0,          6.0,          2.0,
                               1.0,              1.0};
  for (double f : factorials) p = p * r + 1.0 / f;
  return std::ldexp(p, static_cast<int>(k));
}

double Log(double x) {
  if (std::isnan(x) || x < 0.0) return std::numeric_limits<double>::quiet_NaN();
  if (x == 0.0) return -std::numeric_limits<double>::infinity();
  if (std::isinf(x)) return x;
  int exponent = 0;
  double m = std::frexp(x, &exponent);  // exact: x = m * 2^exponent, m in [0.5, 1)
  if (m < 0.70710678118654752440) {
    m *= 2.0;
    --exponent;
  }
  // log(m) = 2 atanh(s) with s = (m - 1) / (m + 1), |s| <= 0.172: the series to s^25.
  const double s = (m - 1.0) / (m + 1.0);
  const double z = s * s;
  double p = 1.0 / 25.0;
  for (int n = 23; n >= 3; n -= 2) p = p * z + 1.0 / n;
  const double logM = 2.0 * (s + s * z * p);
  return exponent * kLn2High + (exponent * kLn2Low + logM);
}

double Pow(double base, double exponent) {
  if (exponent == 0.0) return 1.0;
  if (std::isnan(base) || std::isnan(exponent)) return std::numeric_limits<double>::quiet_NaN();
  const bool wholeExponent = std::floor(exponent) == exponent;
  if (base == 0.0) return exponent > 0.0 ? 0.0 : std::numeric_limits<double>::infinity();
  if (base < 0.0) {
    if (!wholeExponent) return std::numeric_limits<double>::quiet_NaN();
    const bool odd = std::fabs(std::fmod(exponent, 2.0)) == 1.0;
    const double magnitude = Exp(exponent * Log(-base));
    return odd ? -magnitude : magnitude;
  }
  return Exp(exponent * Log(base));
}

double Exp2(double x) {
  if (std::isnan(x)) return x;
  if (x > 1024.0) return std::numeric_limits<double>::infinity();
  if (x < -1075.0) return 0.0;
  // Whole powers of two come out exact: the fraction's e^0 is 1.
  const double k = std::floor(x + 0.5);
  return std::ldexp(Exp((x - k) * kLn2), static_cast<int>(k));
}

double Log2(double x) {
  if (std::isnan(x) || x < 0.0) return std::numeric_limits<double>::quiet_NaN();
  if (x == 0.0) return -std::numeric_limits<double>::infinity();
  if (std::isinf(x)) return x;
  int exponent = 0;
  double m = std::frexp(x, &exponent);
  if (m < 0.70710678118654752440) {
    m *= 2.0;
    --exponent;
  }
  // Whole powers of two come out exact: log(1) is 0.
  return exponent + Log(m) / kLn2;
}

double Cbrt(double x) {
  if (x == 0.0 || !std::isfinite(x)) return x;
  const double a = std::fabs(x);
  double y = Exp(Log(a) / 3.0);
  y = y - (y * y * y - a) / (3.0 * y * y);  // one Newton step
  return x < 0.0 ? -y : y;
}

float Sin(float x) { return static_cast<float>(Sin(static_cast<double>(x))); }
float Cos(float x) { return static_cast<float>(Cos(static_cast<double>(x))); }
float Tan(float x) { return static_cast<float>(Tan(static_cast<double>(x))); }
float Asin(float x) { return static_cast<float>(Asin(static_cast<double>(x))); }
float Acos(float x) { return static_cast<float>(Acos(static_cast<double>(x))); }
float Atan(float x) { return static_cast<float>(Atan(static_cast<double>(x))); }
float Atan2(float y, float x) { return static_cast<float>(Atan2(static_cast<double>(y), static_cast<double>(x))); }
float Exp(float x) { return static_cast<float>(Exp(static_cast<double>(x))); }
float Log(float x) { return static_cast<float>(Log(static_cast<double>(x))); }
float Pow(float base, float exponent) {
  return static_cast<float>(Pow(static_cast<double>(base), static_cast<double>(exponent)));
}
float Exp2(float x) { return static_cast<float>(Exp2(static_cast<double>(x))); }
float Log2(float x) { return static_cast<float>(Log2(static_cast<double>(x))); }
float Cbrt(float x) { return static_cast<float>(Cbrt(static_cast<double>(x))); }

}  // namespace bt::Mathf
