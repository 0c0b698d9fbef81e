/*
 * Turns the command line into an AppOptions, or into one error text and no options at all. Apart
 * from -h, a flag must be a row of the table that also prints the usage text; a chain of branches
 * then sets its field and takes the next argument where a value is needed. Combinations that
 * contradict each other are refused after the loop, so the order of flags does not matter there.
 * The caller passes a valid, empty error string, because several branches write their message only
 * while it is still empty.
 */
#include "AppOptions.h"

#include "CliFlags.h"

#include <cstring>
#include <string>

#include "RunClock.h"
#include "platform/core/TextParse.h"

namespace {
// "WxH" with both sides whole numbers from 64 to 8192.
bool ParseSize(const char* text, int& width, int& height) {
  const char* x = std::strchr(text, 'x');
  if (!x) return false;
  // "1280x720" splits at the first x: w is "1280" and x + 1 points at "720".
  std::string w(text, x);
  // A refusal here or below can leave width or height already changed; the caller then drops its
  // whole AppOptions.
  if (!bt::ParseWhole(w, width) || !bt::ParseWhole(x + 1, height)) return false;
  return width >= 64 && height >= 64 && width <= 8192 && height <= 8192;
}
}  // namespace

const char* AppUsage() {
  // Built on the first call and never changed, so the returned pointer stays valid for later
  // callers.
  static const std::string text = "Usage: beamtown [flags]\n" + FormatFlagGroups(AppFlagGroups());
  return text.c_str();
}

std::optional<AppOptions> ParseAppOptions(int argc, char** argv, std::string* error) {
  AppOptions o;
  for (int i = 1; i < argc; ++i) {
    std::string flag = argv[i];
    // Captures i by reference: taking a value moves the loop past it, so it is not read as a flag
    // next. The next argument is taken whatever it looks like.
    auto value = [&](const char** out) {
      if (i + 1 >= argc) {
        *error = flag + " needs a value";
        return false;
      }
      *out = argv[++i];
      return true;
    };
    const char* v = nullptr;
    // -h has no row in the table, hence the exception. A new flag needs both a row there and a
    // branch below; with a row alone it ends in the last else.
    if (flag != "-h" && !IsListedFlag(AppFlagGroups(), flag)) {
      *error = "unknown flag " + flag;
      return std::nullopt;
    }
    // Only sets a field and reads on, so a bad flag after --help still fails the parse.
    if (flag == "--help" || flag == "-h") o.help = true;
    else if (flag == "--version") o.version = true;
    else if (flag == "--headless") o.headless = true;
    else if (flag == "--autoplay") o.autoplay = true;
    else if (flag == "--check-data") o.checkData = true;
    else if (flag == "--fullscreen") o.fullscreen = true;
    else if (flag == "--no-vsync") o.vsync = false;
    else if (flag == "--ad-test") o.adTest = true;
    else if (flag == "--watch-ad") o.adTest = o.watchAd = true;
    else if (flag == "--fixed-step") o.fixedStep = true;
    else if (flag == "--stats") o.stats = true;
    else if (flag == "--check-markers") o.checkMarkers = true;
    else if (flag == "--frames") {
      // Negative counts are refused because -1 stands for "not given". With the value missing, the
      // lambda has already written its message, and the empty() test keeps it.
      if (!value(&v) || !bt::ParseWhole(v, o.frames) || o.frames < 0) {
        if (error->empty()) *error = "--frames takes a whole number >= 0";
        return std::nullopt;
      }
    } else if (flag == "--seconds") {
      if (!value(&v) || !bt::ParseFinite(v, o.seconds) || o.seconds < 0) {
        if (error->empty()) *error = "--seconds takes a finite number >= 0";
        return std::nullopt;
      }
    } else if (flag == "--rounds") {
      if (!value(&v) || !bt::ParseWhole(v, o.rounds) || o.rounds < 1) {
        if (error->empty()) *error = "--rounds takes a whole number >= 1";
        return std::nullopt;
      }
    } else if (flag == "--seed") {
      if (!value(&v) || !bt::ParseWhole(v, o.seed)) {
        if (error->empty()) *error = "--seed takes a whole number";
        return std::nullopt;
      }
    } else if (flag == "--map-level") {
      if (!value(&v) || !bt::ParseWhole(v, o.mapLevel) || o.mapLevel < 0) {
        if (error->empty()) *error = "--map-level takes a whole number >= 0";
        return std::nullopt;
      }
    } else if (flag == "--size") {
      if (!value(&v) || !ParseSize(v, o.width, o.height)) {
        if (error->empty()) *error = "--size takes WxH, each side a whole number from 64 to 8192";
        return std::nullopt;
      }
      // Width and height cannot tell this: "--size 1280x720" leaves both at their defaults.
      o.sizeGiven = true;
    } else if (flag == "--clock") {
      // The parsed instant serves only as a check; the text itself is what is stored.
      if (!value(&v) || !ParseUtcInstant(v)) {
        if (error->empty()) *error = "--clock takes a UTC time as YYYY-MM-DDTHH:MM:SSZ";
        return std::nullopt;
      }
      o.clock = v;
    } else if (flag == "--assets") {
      // Any text is accepted, so the one failure is a missing value, already reported by the
      // lambda.
      if (!value(&v)) return std::nullopt;
      o.assetsDir = v;
    } else if (flag == "--data-dir") {
      if (!value(&v)) return std::nullopt;
      o.dataDir = v;
    } else if (flag == "--config") {
      if (!value(&v)) return std::nullopt;
      o.configPath = v;
    } else if (flag == "--record" || flag == "--replay") {
      if (!value(&v)) return std::nullopt;
      (flag == "--record" ? o.record : o.replay) = v;
    } else if (flag == "--screenshot") {
      if (!value(&v)) return std::nullopt;
      o.screenshot = v;
    } else {
      *error = "unknown flag " + flag;
      return std::nullopt;
    }
  }
  // The arguments are searched instead of the fields, since "--seed 1" leaves o.seed equal to its
  // default.
  if (!o.replay.empty()) {
    if (!o.record.empty()) {
      *error = "--record and --replay: a replay is not recorded again; give one of them";
      return std::nullopt;
    }
    // The recorded run says how it starts and ends.
    for (int i = 1; i < argc; ++i)
      for (const char* owned : {"--seed", "--map-level", "--rounds", "--frames", "--seconds", "--autoplay", "--ad-test",
                                "--watch-ad", "--config"})
        if (std::strcmp(argv[i], owned) == 0) {
          *error = std::string(owned) + " and --replay: the replay plays the run as it was recorded";
          return std::nullopt;
        }
  }
  // Both fields start at -1, so a value of 0 or more means the flag was given.
  if (o.frames >= 0 && o.seconds >= 0.0f) {
    *error = "--frames and --seconds both say when to stop; give one of them";
    return std::nullopt;
  }
  // Without --frames the field is -1 and passes.
  if (!o.screenshot.empty() && o.frames == 0) {
    *error = "--screenshot writes the last frame drawn, and --frames 0 draws none; give --frames 1 or more";
    return std::nullopt;
  }
  return o;
}
