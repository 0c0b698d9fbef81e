// URL helpers of the HTTP client: percent-encoding, query building, the scheme check and the
// form of a URL that may be logged (query values and user info left out).
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bt {

using HttpFields = std::vector<std::pair<std::string, std::string>>;

namespace Url {

/// Percent-encodes every byte except the unreserved ones (letters, digits, "-._~").
std::string Encode(std::string_view text);
/// "k1=v1&k2=v2" with keys and values percent-encoded, in the given order.
std::string EncodeFields(const HttpFields& fields);
/// `url` with its query (and fragment) replaced by the encoded fields; none: no query.
std::string WithQuery(std::string_view url, const HttpFields& fields);
/// The scheme in lower case ("http", "https", ...), or "" when the URL has none.
std::string Scheme(std::string_view url);
/// Whether the URL is http or https with a host.
bool IsHttp(std::string_view url);
/// For log lines: user info dropped and every query value replaced by "*" ("a=*&b=*").
std::string ForLog(std::string_view url);
/// The host of the URL (no user info, no port), or "" when it has none.
std::string Host(std::string_view url);
/// A transport error's text (curl's, which names the host or the URL) with the URL and its host
/// replaced by "(the server)": endpoints are settings, which never reach a log.
std::string RedactError(std::string_view error, std::string_view url);

}  // namespace Url
}  // namespace bt
