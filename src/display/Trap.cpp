/*
 * Runs a handler and turns an exception it throws into a ReportError call with an error number. A
 * DbError keeps the database's own number, and the standard exceptions are mapped to the constants
 * below by their kind. Any other exception passes on to the caller.
 */
#include "display/Trap.h"

#include "platform/Database.h"
#include "shell/MsgBox.h"

#include <new>
#include <stdexcept>

namespace tv {

namespace {

// Numbers of the run-time errors that are not the database engine's.
constexpr int InvalidProcedureCall = 5;
constexpr int OutOfMemory = 7;
constexpr int SubscriptOutOfRange = 9;

} // namespace

bool Trapped(const std::string& areaTitle, const std::string& module, const std::string& procedure,
             const std::function<void()>& handler) {
    try {
        handler();
        // True is returned only when the handler returns normally.
        return true;
    } catch (const DbError& error) {
        ReportError(error.number(), error.what(), areaTitle, module, procedure);
    } catch (const std::bad_alloc& error) {
        ReportError(OutOfMemory, error.what(), areaTitle, module, procedure);
    } catch (const std::out_of_range& error) {
        // These catches come before std::exception because bad_alloc and out_of_range derive from
        // it and would otherwise be reported with the general number.
        ReportError(SubscriptOutOfRange, error.what(), areaTitle, module, procedure);
    } catch (const std::exception& error) {
        ReportError(InvalidProcedureCall, error.what(), areaTitle, module, procedure);
    }
    return false;
}

} // namespace tv
