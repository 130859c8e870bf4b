#pragma once
// The host's own database session: the connection the libraries borrow at the hand-shake.
#include "host/host_settings.h"

#include <libpq-fe.h>

#include <functional>
#include <string>

namespace orbek::host {

class HostSession {
public:
    // Connects as the chosen login and prepares the session as the ORBEK host does (language
    // settings, current company). Refuses a superuser login. Throws std::runtime_error.
    explicit HostSession(const HostSettings& settings);
    ~HostSession();
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    PGconn* handle() const { return conn_; }
    const HostSettings& settings() const { return settings_; }

    // Whether the text is the login's password: a second connection as the same login with it
    // (opened and closed at once). The password is neither kept nor shown.
    bool passwordMatches(const std::string& password) const;

    // The hand-shake with one library: inside one transaction of this session, writes the
    // session rows and calls dbSync (the library reads and deletes them), then commits; so the
    // password row is never visible to another session. On any failure rolls back and rethrows.
    void handShake(const std::function<void(PGconn*)>& dbSync);

    // Runs a statement without parameters; throws std::runtime_error with the server's message.
    void exec(const char* sql);

private:
    void exec(const char* sql, int n, const char* const* values);

    HostSettings settings_;
    PGconn* conn_ = nullptr;
};

} // namespace orbek::host
