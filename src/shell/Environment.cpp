/*
 * Env() returns the installed replacement while a ScopedEnvironment is alive, else a process-wide
 * instance made on first use; nested scopes restore in reverse order.
 */
#include "shell/Environment.h"

namespace tv {

namespace {

Environment& ProcessEnvironment() {
    static Environment environment;
    return environment;
}

Environment* current = nullptr;

} // namespace

Environment& Env() {
    return current ? *current : ProcessEnvironment();
}

ScopedEnvironment::ScopedEnvironment(Environment& replacement) : previous_(current) {
    current = &replacement;
}

ScopedEnvironment::~ScopedEnvironment() {
    current = previous_;
}

} // namespace tv
