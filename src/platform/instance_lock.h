#pragma once
// Single instance: a lock file (flock) in $XDG_RUNTIME_DIR, else /tmp. A second instance leaves a
// raise request beside it, which the running one picks up in its event loop.

// True when this process now holds the lock. False when another instance holds it: a raise request
// has been written for it then.
bool InstanceLockAcquire();
void InstanceLockRelease();
// True once after another instance asked this one to raise its window (clears the request).
bool InstanceTakeRaiseRequest();
// The folder holding the lock and the request.
const char* InstanceLockDir();
