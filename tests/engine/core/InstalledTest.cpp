/*
 * Checks a holder for a global service whose default object is built on first use and can be
 * replaced for a while. Service wraps the holder in static instance() and install() functions, and
 * ScopedInstall replaces the object for the length of a scope.
 */
#include "engine/base/Installed.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace gc {
namespace {

struct Service {
    static Service& instance();
    static Service* install(Service* service);
    int id = 0;
};

std::atomic<int> s_made{0};
// constinit makes the compiler reject anything but constant initialisation, so the holder is ready
// before any dynamic initialiser could call instance().
constinit Installed<Service> s_service;

Service& Service::instance() {
    return s_service.get([] {
        ++s_made;
        return new Service{-1};
    });
}

Service* Service::install(Service* service) {
    return s_service.install(service);
}

TEST(InstalledTest, TheDefaultIsMadeOnceEvenWhenThreadsAskTogether) {
    std::vector<std::thread> threads;
    // The vector has its full size before the threads start, so each thread writes its own element
    // without a lock.
    std::vector<Service*> seen(8);
    for (std::size_t i = 0; i < seen.size(); ++i) {
        threads.emplace_back([&seen, i] { seen[i] = &Service::instance(); });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(s_made.load(), 1);
    for (Service* service : seen) {
        EXPECT_EQ(service, seen.front());
    }
}

TEST(InstalledTest, AnInstalledObjectStandsInUntilItsGuardEndsAndNestedGuardsUnwindInOrder) {
    Service& standard = Service::instance();
    Service outer{1};
    Service inner{2};
    {
        ScopedInstall<Service> outerGuard(outer);
        EXPECT_EQ(&Service::instance(), &outer);
        {
            ScopedInstall<Service> innerGuard(inner);
            EXPECT_EQ(&Service::instance(), &inner);
        }
        EXPECT_EQ(&Service::instance(), &outer);
    }
    EXPECT_EQ(&Service::instance(), &standard);
    // install() returns the object it displaces, or null when the default was in use. Installing
    // null brings the default back.
    EXPECT_EQ(Service::install(&outer), nullptr);
    EXPECT_EQ(Service::install(nullptr), &outer);
    EXPECT_EQ(&Service::instance(), &standard);
}

} // namespace
} // namespace gc
