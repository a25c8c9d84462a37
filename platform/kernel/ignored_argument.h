#pragma once

namespace mullion {

// Says on stderr, when MULLION_DEBUG is set, that a call was given an argument this
// implementation accepts but does not act on: once for each function and argument, so that
// a program calling in a loop does not flood the output.
void note_ignored_argument(const char* function, const char* argument);

// The same when the argument is not zero or null: a default value asks for nothing.
template <class T>
void note_ignored_argument(const char* function, const char* argument, const T& value) {
    if (value != T{})
        note_ignored_argument(function, argument);
}

} // namespace mullion
