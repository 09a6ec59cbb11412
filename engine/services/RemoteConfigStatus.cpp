/*
 * Gives the two status enums their fixed names. The switches list every enumerator and have no
 * default, so a compiler that checks enum switches can warn when a new one is added. The views
 * point at string literals and stay valid for the whole run.
 */
#include "engine/services/RemoteConfigStatus.h"

namespace engine {

std::string_view DependencyStatusName(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::AVAILABLE:
        return "Available";
    case DependencyStatus::UNAVAILABLE_DISABLED:
        return "UnavailableDisabled";
    case DependencyStatus::UNAVAILABLE_INVALID:
        return "UnavailableInvalid";
    case DependencyStatus::UNAVAILABLE_MISSING:
        return "UnavailableMissing";
    case DependencyStatus::UNAVAILABLE_PERMISSION:
        return "UnavailablePermission";
    case DependencyStatus::UNAVAILABLE_UPDATE_REQUIRED:
        return "UnavailableUpdateRequired";
    case DependencyStatus::UNAVAILABLE_UPDATING:
        return "UnavailableUpdating";
    case DependencyStatus::UNAVAILABLE_OTHER:
        return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "UnavailableOther";
}

std::string_view FetchStatusName(FetchStatus status) {
    switch (status) {
    case FetchStatus::NO_FETCH_YET:
        return "NoFetchYet";
    case FetchStatus::PENDING:
        return "Pending";
    case FetchStatus::SUCCESS:
        return "Success";
    case FetchStatus::FAILURE:
        return "Failure";
    case FetchStatus::UNAVAILABLE:
        return "Unavailable";
    }
    // A value outside the enumerators reads as a failure, not as success or pending.
    return "Failure";
}

} // namespace engine
