#include "trenddata/HistoricalDb.h"

#include "platform/Paths.h"
#include "shell/Environment.h"

#include <filesystem>

namespace tv {

std::string HistoricalDbPath() {
    return ResolvePath(JoinPath(Env().Config.DbPath, "dbStorico.mdb"));
}

void DeleteHistoricalDb() {
    std::filesystem::remove(HistoricalDbPath());
}

} // namespace tv
