# Sourced by the scripts that show the window on a virtual X display.
#
# start_window_manager: starts openbox in the background, sets
# window_manager to its process id, and returns once it manages windows, as
# in a desktop session: a window mapped while the manager starts up may stay
# unmanaged and unmapped. Fails when it has not started within 30 seconds.
start_window_manager() {
    openbox >/dev/null 2>&1 &
    window_manager=$!
    for _ in $(seq 300); do
        wmctrl -m >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    echo "$(basename "$0"): openbox did not start" >&2
    return 1
}
