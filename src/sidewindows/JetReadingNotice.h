#pragma once

namespace tv {

// Shows a busy window while a genuine Jet file that takes more than a second
// is read for the first time: the viewer stays drawn meanwhile, and the
// operator sees why it waits. Installed once, at start-up.
void InstallJetReadingNotice();

} // namespace tv
