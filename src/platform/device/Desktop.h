// The desktop's share targets: the clipboard and the URL opener.
#pragma once

#include <string>

namespace bt {

/// Puts `text` on the clipboard; false (with a log line) when there is none (no window system).
bool CopyToClipboard(const std::string& text);
/// Opens an http or https link with the desktop's URL opener; any other link is refused.
bool OpenWebLink(const std::string& link);

}  // namespace bt
