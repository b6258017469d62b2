#pragma once

#include <QString>

// Where the results service gets its listening socket: from systemd's socket activation (also
// from systemd-socket-activate), or made by the service itself at a path an administrator gives
// it on a machine without systemd.
namespace listening_socket {

// The one socket systemd handed over (LISTEN_FDS=1 for this process), or -1.
int fromActivation();

// A Unix stream socket listening at `path`, which every account may connect to; a socket left
// there by an earlier run is replaced. Returns the descriptor, or -1 with `problem` set.
int listenAt(const QString& path, QString& problem);

}  // namespace listening_socket
