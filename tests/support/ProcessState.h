#pragma once

// Puts every piece of process-wide state the game and its engine keep back to what a new process
// has, so that no test sees what an earlier one left. Runs before and after every test of the
// binary (a listener installed with the test program); a test calls it itself only to play a
// restart of the game inside one test. The benchmarks call it before each scene they time.
void ResetProcessState();
