#pragma once
// Rows a window shows are written back only when they were read whole. A read
// builds into fresh storage and hands it over only at its end, so a failure
// part-way leaves what was shown before; the failure also marks the window, and
// its save then writes nothing and says so, until a read succeeds again.
//
//   WholeRead whole_;
//   void load() { whole_.replace(table_, [&](PayTable &t) { ...rows into t... }); }
//   bool save() { whole_.require(); ...write table_... }
#include "calendar/error.h"

#include <QString>
#include <type_traits>
#include <utility>

namespace hv {

// What a save says after a read that failed part-way (or before any read).
inline const QString NotReadWholeMsg = QStringLiteral("Nothing is saved: the rows were not read whole. Show them again.");

class WholeRead {
public:
    // Runs the read; when it throws, the rows are not whole and the error passes on.
    template <class Read>
    auto run(Read &&read) -> decltype(read())
    {
        whole_ = false;
        if constexpr (std::is_void_v<decltype(read())>) {
            std::forward<Read>(read)();
            whole_ = true;
        } else {
            auto result = std::forward<Read>(read)();
            whole_ = true;
            return result;
        }
    }

    // Builds a fresh T and moves it into target only when build returns: a
    // failure leaves target as it was (and the rows not whole).
    template <class T, class Build>
    void replace(T &target, Build &&build)
    {
        run([&] {
            T fresh{};
            std::forward<Build>(build)(fresh);
            target = std::move(fresh);
        });
    }

    // For a read that catches its own errors: marked by hand.
    void failed() { whole_ = false; }
    void succeeded() { whole_ = true; }
    bool whole() const { return whole_; }

    // For a save: throws InputRefused(NotReadWholeMsg) when the last read failed,
    // before anything is written.
    void require() const
    {
        if (!whole_)
            throw InputRefused(NotReadWholeMsg);
    }

private:
    bool whole_ = true;
};

} // namespace hv
