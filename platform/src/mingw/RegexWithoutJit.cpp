#include <QByteArray>
#include <QtGlobal>

namespace {

// MinGW's run-time frees a thread's thread_local storage before it runs their destructors, and
// Qt keeps the JIT stack of its regular expressions in a thread_local: a worker that matched a
// pattern (a storage path, a date) then reads freed memory as it ends. The loader swallows that
// fault but the run-time's lock on its thread keys stays taken, and the program hangs on exit,
// when the run-time deletes its keys. Matched without the JIT, a pattern never makes that stack.
// Qt reads this once, at the first pattern it compiles: the program and the test programs that use
// the platform load this library before their main starts.
[[maybe_unused]] const bool regexJitOff = qputenv("QT_ENABLE_REGEXP_JIT", QByteArrayLiteral("0"));

}  // namespace
