#pragma once
// Unattended recording, driven by the main window's two timers (they keep running while the view
// window covers the main window).
//
// tmrRecording_Timer, once a second, goes over every camera: a file that has reached its size or
// time limit is ended and the next one opened at once (a roll-over keeps the way the recording
// began); a schedule recording is ended when its window is over and asked for once per start
// window; a start waiting for its control to be connected and idle is run; a file that cannot
// be opened is reported. A file removed while it is recorded (its folder deleted, say), in any
// file mode, is ended and reported in the tick that finds it gone, and the next file opened as in
// a roll-over, so no frame goes on into a file that no longer exists. One camera's failure ends
// that camera's recording only, and each warning is shown once per camera until its cause has
// gone. Its message boxes come after the pass, and a tick that arrives while a box of the pass is
// open (the box runs the event loop) is dropped, so no camera is stopped, started or rolled over
// twice.
//
// tmrMotion_Timer, every 500 ms: a motion recording ends once more than 30 s passed since the
// camera's last motion; while it runs, the trigger outputs follow their on/off cycles; outside
// it, an output goes off once its on-time is over, and LastMotionTime follows the clock. A
// failure is contained to its camera and passed over without a message.
//
// Both take their time from the program's clock (forms::Now), so tests drive them tick by tick.

void tmrRecording_Timer();
void tmrMotion_Timer();
