// The text the command line prints (--help, --version, errors), on Windows too.
#pragma once

// qor.exe is a windowed program, which Windows starts without a console: standard output and
// error lead nowhere. When it is started from a console, the streams that lead nowhere are
// joined to that console, so that its text reaches the player; streams the caller redirected to
// a file or a pipe stay as they are. Elsewhere this does nothing.
void joinParentConsole();
