#pragma once

namespace Engine {

// SIGINT and SIGTERM end a run cleanly: the hosts stop at the next frame, the
// program closes what it holds (the preferences store) and exits 128 + the
// signal, as a shell expects. Installed by both hosts; a signal that was being
// ignored (a background job's SIGINT) is taken too. Does nothing where there are
// no POSIX signals (the browser).
void InstallStopSignals();
// The signal that asked the run to stop, 0 while none has.
int StopSignal();
// Forgets a signal received, for tests that send themselves one.
void ClearStopSignal();

} // namespace Engine
