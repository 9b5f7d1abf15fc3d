#pragma once
// A shared library an engine loads on its first use instead of linking it,
// so that a process that never needs the library never maps or relocates it
// (libmdb for Access files, libpq for servers). The engine defines the C
// functions it calls with ORV_LAZY_FORWARD: each resolves its symbol once,
// on its first call, and forwards to it.
//
// The library is opened once per process (RTLD_NOW | RTLD_LOCAL) and never
// closed: the functions resolved from it live as long as the process.

#include <QString>

namespace orv {

class LazyLibrary {
public:
    // Opens the library of that soname; a static of the loader that owns it.
    explicit LazyLibrary(const char *soname);
    LazyLibrary(const LazyLibrary &) = delete;
    LazyLibrary &operator=(const LazyLibrary &) = delete;

    const char *soname() const { return m_soname; }
    bool isLoaded() const { return m_handle != nullptr; }
    // Why it could not be opened (the dynamic loader's words); empty once it is.
    const QString &error() const { return m_error; }

    // The function of that name, or null when the library or the symbol is missing.
    template<class F>
    F resolve(const char *name) const
    {
        return reinterpret_cast<F>(symbol(name));
    }

private:
    void *symbol(const char *name) const;

    const char *m_soname;
    void *m_handle = nullptr;
    QString m_error;
};

} // namespace orv

// Defines the C function `name` (returning `ret`, taking `params`, called with
// `args`) as a call of the same function in `library` (an expression giving a
// LazyLibrary). Without the library it returns `missing`: what the library's
// own function returns when it fails.
#define ORV_LAZY_FORWARD(library, ret, name, params, args, missing)                        \
    extern "C" ret name params                                                             \
    {                                                                                      \
        using Fn = ret(*) params;                                                          \
        static const Fn fn = (library).resolve<Fn>(#name);                                 \
        if (!fn)                                                                           \
            return missing;                                                                \
        return fn args;                                                                    \
    }
#define ORV_LAZY_FORWARD_VOID(library, name, params, args)                                 \
    extern "C" void name params                                                            \
    {                                                                                      \
        using Fn = void(*) params;                                                         \
        static const Fn fn = (library).resolve<Fn>(#name);                                 \
        if (fn)                                                                            \
            fn args;                                                                       \
    }
