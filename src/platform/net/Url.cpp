/*
 * Builds, checks and cleans URLs by cutting the text at its delimiters, without a full parser.
 * Encode serves EncodeFields, which serves WithQuery. IsHttp, ForLog and Host share one way of
 * finding the host: the authority runs from AuthorityStart to the first '/', '?' or '#', and
 * whatever stands before its last '@' is dropped. RedactError relies on Host to take server names
 * out of error texts.
 */
#include "platform/net/Url.h"

#include <cctype>

namespace bt::Url {

namespace {
bool Unreserved(unsigned char c) { return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~'; }

/// Where the authority ends (the first '/', '?' or '#' after "scheme://"), or npos.
size_t AuthorityStart(std::string_view url) {
  size_t sep = url.find("://");
  return sep == std::string_view::npos ? std::string_view::npos : sep + 3;
}
}  // namespace

std::string Encode(std::string_view text) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    if (Unreserved(c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      // The high four bits give the first digit: a space, 0x20, becomes "%20". Text outside ASCII
      // is encoded byte by byte.
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string EncodeFields(const HttpFields& fields) {
  std::string out;
  for (const auto& [key, value] : fields) {
    if (!out.empty()) out += '&';
    out += Encode(key);
    out += '=';
    out += Encode(value);
  }
  return out;
}

std::string WithQuery(std::string_view url, const HttpFields& fields) {
  // An existing query or fragment is replaced, not extended: "a?x=1#f" with the field y=2 gives
  // "a?y=2".
  size_t cut = url.find_first_of("?#");
  std::string out(url.substr(0, cut));
  if (!fields.empty()) {
    out += '?';
    out += EncodeFields(fields);
  }
  return out;
}

std::string Scheme(std::string_view url) {
  size_t sep = url.find("://");
  if (sep == std::string_view::npos || sep == 0) return "";
  std::string scheme;
  for (char c : url.substr(0, sep)) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return "";
    scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return scheme;
}

bool IsHttp(std::string_view url) {
  std::string scheme = Scheme(url);
  if (scheme != "http" && scheme != "https") return false;
  size_t start = AuthorityStart(url);
  size_t end = url.find_first_of("/?#", start);
  std::string_view authority = url.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
  size_t at = authority.rfind('@');
  if (at != std::string_view::npos) authority = authority.substr(at + 1);
  return !authority.empty() && authority.front() != ':';
}

std::string ForLog(std::string_view url) {
  std::string out;
  size_t start = AuthorityStart(url);
  std::string_view rest = url;
  if (start != std::string_view::npos) {
    size_t end = url.find_first_of("/?#", start);
    std::string_view authority = url.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    size_t at = authority.rfind('@');
    out = std::string(url.substr(0, start));
    out += at == std::string_view::npos ? authority : authority.substr(at + 1);
    // With no path, query or fragment after the authority there is nothing more to copy.
    rest = end == std::string_view::npos ? std::string_view() : url.substr(end);
  }
  size_t fragment = rest.find('#');
  if (fragment != std::string_view::npos) rest = rest.substr(0, fragment);
  size_t query = rest.find('?');
  out += rest.substr(0, query);
  if (query == std::string_view::npos) return out;
  out += '?';
  std::string_view pairs = rest.substr(query + 1);
  bool first = true;
  while (!pairs.empty() || first) {
    size_t amp = pairs.find('&');
    std::string_view pair = pairs.substr(0, amp);
    if (!first) out += '&';
    first = false;
    size_t eq = pair.find('=');
    out += pair.substr(0, eq);
    if (eq != std::string_view::npos) out += "=*";
    if (amp == std::string_view::npos) break;
    pairs = pairs.substr(amp + 1);
  }
  return out;
}

std::string Host(std::string_view url) {
  const size_t start = AuthorityStart(url);
  if (start == std::string_view::npos) return "";
  const size_t end = url.find_first_of("/?#", start);
  std::string_view authority = url.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
  if (const size_t at = authority.rfind('@'); at != std::string_view::npos) authority = authority.substr(at + 1);
  if (!authority.empty() && authority.front() == '[') {  // [v6 address]:port
    const size_t close = authority.find(']');
    // The colons inside a v6 address are not port separators, so the brackets mark its end:
    // "[::1]:80" gives "::1".
    return std::string(authority.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
  }
  return std::string(authority.substr(0, authority.find(':')));
}

std::string RedactError(std::string_view error, std::string_view url) {
  static constexpr std::string_view kServer = "(the server)";
  std::string out(error);
  auto replaceAll = [&out](const std::string& what) {
    // Host returns "" for a URL without "://", and an empty search text would match at every
    // position without end.
    if (what.empty()) return;
    // The search resumes behind the inserted text; a host named "server" would otherwise be found
    // again inside the replacement, over and over.
    for (size_t at = out.find(what); at != std::string::npos; at = out.find(what, at + kServer.size()))
      out.replace(at, what.size(), kServer);
  };
  replaceAll(std::string(url));  // the whole URL first: it holds the host
  replaceAll(Host(url));
  return out;
}

}  // namespace bt::Url
