/*
 * Splits a label's marked-up text into styled runs and keeps its best-fit range in order.
 * PlainText and Runs both go through ParseRichText when rich text is on, so the text and the runs
 * drop the same tags. The parser walks the string once, with the open tags on a stack and the
 * stretch being collected in one run, which it emits when a tag changes the style.
 */
#include "platform/ui/Text.h"

#include <cstdlib>
#include <optional>

namespace bt {

void Text::SetBestFitRange(int minSize, int maxSize) {
  // The lower bound is settled first because the upper one is compared with the stored value: (20,
  // 5) becomes 20..20 and (0, 0) becomes 1..1.
  m_minSize = minSize < 1 ? 1 : minSize;
  m_maxSize = maxSize < m_minSize ? m_minSize : maxSize;
}

std::string Text::PlainText() const {
  if (!m_richText) return m_text;
  std::string out;
  for (const TextRun& run : ParseRichText(m_text)) out += run.text;
  return out;
}

std::vector<TextRun> Text::Runs() const {
  if (!m_richText) {
    TextRun run;
    run.text = m_text;
    return {run};
  }
  return ParseRichText(m_text);
}

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The accepted lengths leave an even number of digits, so v[i + 1] stays in range, and alpha
// remains 1 without its pair: "#FF8000" gives 1, 128/255, 0, 1. Names match in lower case only;
// anything else yields nullopt, and the tag stays as text.
std::optional<Color> ParseColor(const std::string& v) {
  if (!v.empty() && v[0] == '#' && (v.size() == 7 || v.size() == 9)) {
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 1, k = 0; i < v.size(); i += 2, ++k) {
      int hi = HexDigit(v[i]), lo = HexDigit(v[i + 1]);
      if (hi < 0 || lo < 0) return std::nullopt;
      c[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{c[0], c[1], c[2], c[3]};
  }
  struct Named { const char* name; unsigned rgb; };
  static constexpr Named kNamed[] = {
      {"black", 0x000000}, {"blue", 0x0000ff}, {"cyan", 0x00ffff}, {"green", 0x008000},
      {"grey", 0x808080},  {"gray", 0x808080}, {"lime", 0x00ff00}, {"magenta", 0xff00ff},
      {"orange", 0xffa500}, {"purple", 0x800080}, {"red", 0xff0000}, {"white", 0xffffff},
      {"yellow", 0xffff00},
  };
  for (const Named& n : kNamed)
    if (v == n.name) return Color::Hex(n.rgb);
  return std::nullopt;
}

// Each entry holds the complete style, outer tags included, so popping one brings back the style
// around it.
struct Style {
  enum Tag { Bold, Italic, ColorTag, Size } tag;
  TextRun run;  // the style in force inside the tag
};

}  // namespace

std::vector<TextRun> Text::ParseRichText(const std::string& text) {
  std::vector<TextRun> runs;
  std::vector<Style> stack;
  TextRun current;
  auto flush = [&] {
    if (!current.text.empty()) runs.push_back(current);
    current.text.clear();
  };
  auto styleOnTop = [&]() { return stack.empty() ? TextRun{} : stack.back().run; };

  size_t i = 0;
  while (i < text.size()) {
    // No tag we understand holds a '<': a tag ends at the first '>' unless another '<' comes
    // first. Each search stops there, so text full of '<' parses in linear time.
    size_t close = std::string::npos;
    if (text[i] == '<') {
      size_t next = text.find_first_of("<>", i + 1);
      if (next != std::string::npos && text[next] == '>') close = next;
    }
    if (close == std::string::npos) {
      current.text += text[i++];
      continue;
    }
    std::string tag = text.substr(i + 1, close - i - 1);
    bool closing = !tag.empty() && tag[0] == '/';
    std::string name = closing ? tag.substr(1) : tag.substr(0, tag.find('='));
    std::string value = tag.find('=') == std::string::npos ? "" : tag.substr(tag.find('=') + 1);
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);

    std::optional<Style> opened;
    TextRun inner = styleOnTop();
    inner.text.clear();
    if (!closing && name == "b" && value.empty()) {
      inner.bold = true;
      opened = Style{Style::Bold, inner};
    } else if (!closing && name == "i" && value.empty()) {
      inner.italic = true;
      opened = Style{Style::Italic, inner};
    } else if (!closing && name == "color") {
      if (auto c = ParseColor(value)) {
        inner.hasColor = true;
        inner.color = *c;
        opened = Style{Style::ColorTag, inner};
      }
    } else if (!closing && name == "size") {
      char* end = nullptr;
      long size = std::strtol(value.c_str(), &end, 10);
      // The whole value must be a number from 1 to 9999: "12px" stops strtol at the 'p' and is
      // refused.
      if (!value.empty() && end && *end == '\0' && size > 0 && size < 10000) {
        inner.size = static_cast<int>(size);
        opened = Style{Style::Size, inner};
      }
    }
    bool handled = false;
    if (opened) {
      flush();
      stack.push_back(*opened);
      current = stack.back().run;
      handled = true;
    } else if (closing && !stack.empty()) {
      Style::Tag want = name == "b" ? Style::Bold : name == "i" ? Style::Italic : name == "color" ? Style::ColorTag : Style::Size;
      bool known = name == "b" || name == "i" || name == "color" || name == "size";
      // Only the innermost open tag can be closed: with b opened and then i, a closing b stays in
      // the text and both styles run on. The known test is needed because an unknown name falls
      // through to Size.
      if (known && stack.back().tag == want) {
        flush();
        stack.pop_back();
        current = styleOnTop();
        current.text.clear();
        handled = true;
      }
    }
    if (handled) {
      i = close + 1;
    } else {
      current.text += text[i++];  // not a tag we understand: keep the '<' as text
    }
  }
  flush();
  // Callers get at least one run, even when the input is empty or holds nothing but tags.
  if (runs.empty()) runs.emplace_back();
  return runs;
}

}  // namespace bt
