// Sets up analytics for a run: the desktop services writing into the data folder, and one
// persistent entity with the product-analytics and attribution starters and the manager,
// their keys from the settings.
#pragma once

#include <string>

namespace bt {
class Config;
class Engine;
}  // namespace bt

namespace AnalyticsBoot {

void Create(bt::Engine& engine, const bt::Config& config, const std::string& dataDir);

}  // namespace AnalyticsBoot
