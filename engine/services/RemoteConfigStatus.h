#pragma once
// What the remote configuration service answers to its requests.
#include <string>
#include <string_view>

namespace engine {

// The outcome of the client's dependency check-and-fix. Only AVAILABLE means the service
// can be used on this device.
enum class DependencyStatus {
    AVAILABLE,
    UNAVAILABLE_DISABLED,        // the service's host app is disabled
    UNAVAILABLE_INVALID,         // the installed host app is damaged
    UNAVAILABLE_MISSING,         // the host app is not installed
    UNAVAILABLE_PERMISSION,      // the app lacks a permission the service needs
    UNAVAILABLE_UPDATE_REQUIRED, // the host app is too old and must be updated
    UNAVAILABLE_UPDATING,        // the host app is being updated right now
    UNAVAILABLE_OTHER,
};

enum class FetchStatus {
    NO_FETCH_YET, // nothing was fetched in this run
    PENDING,      // a fetch is on its way
    SUCCESS,      // the server answered; the values wait for Activate
    FAILURE,      // the server could not be used or sent nothing usable
    UNAVAILABLE,  // the server could not be reached (no network)
};

struct FetchResult {
    FetchStatus m_status = FetchStatus::NO_FETCH_YET;
    // Why it failed, in plain words (naming the document and what is wrong); empty on success.
    std::string m_message;
    [[nodiscard]] bool succeeded() const { return m_status == FetchStatus::SUCCESS; }
};

// "Available", "UnavailableMissing", ...: the names the error log shows.
[[nodiscard]] std::string_view DependencyStatusName(DependencyStatus status);
[[nodiscard]] std::string_view FetchStatusName(FetchStatus status);

} // namespace engine
