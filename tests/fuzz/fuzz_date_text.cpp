// The date texts on any text: "--start" on the command line, and the
// storage form of dates read back from SQLite files.

#include "FuzzCheck.h"
#include "platform/DayNumber.h"

#include <optional>

namespace {

using tv::fuzz::Require;

void CheckStorageForm(std::string_view text) {
    const std::optional<double> day = tv::ParseIsoDateTime(text);
    if (!day)
        return;
    Require(tv::IsValidDayNumber(*day), "a stored date is a valid day number");
    const std::string written = tv::ToIsoDateTime(*day);
    Require(tv::ParseIsoDateTime(written) == day, "a stored date survives writing it back");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = tv::fuzz::InputText(data, size);
    if (const std::optional<double> start = tv::ParseDateTime(text))
        Require(tv::IsValidDayNumber(*start), "a start date is a valid day number");
    CheckStorageForm(text);
    return 0;
}
