#pragma once

namespace Tavrin {

// printf-style line, written without prefix or added line end; a result past 1,023
// characters is cut. Goes to standard error when TAVRIN_LOG_STDERR is set, and, once an
// application exists, to LOG.TXT in the user data folder (truncated by the first line of
// the run, one open attempt per run), where each call's text is in the file when it returns.
// Safe from several threads.
void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Reports a failed assertion (box with Abort, Retry, Ignore; headless: logged and ignored).
// Abort ends the program; returns true when the program is to carry on.
bool AssertFailed(const char* file, int line, const char* expression);

// Flushes the log file's buffer (Log leaves none behind).
void FlushLog();
// For tests: closes the log file and allows a new open attempt, as at the start of a run.
void ResetLogFile();

}

#define TAVRIN_ASSERT(expr) ((expr) ? (void)0 : (void)::Tavrin::AssertFailed(__FILE__, __LINE__, #expr))
