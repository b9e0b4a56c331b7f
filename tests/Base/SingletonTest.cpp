#include "Base/Singleton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> deleted;

struct Service
{
    explicit Service(std::string name) : name(std::move(name)) {}
    ~Service() { deleted.push_back(name); }
    std::string name;
};

// Stands for one singleton: deletes it when it exists and clears the pointer.
class TestSingletonDestructor : public Tavrin::Internal::SingletonDestructor
{
public:
    TestSingletonDestructor(int order, Service*& instance) : SingletonDestructor(order), instance(instance) {}
    void DestroySingleton() override
    {
        delete instance;
        instance = nullptr;
    }

private:
    Service*& instance;
};

TEST(SingletonRegistryTest, DestroysInOrderOnceAndSkipsMissingSingletons)
{
    deleted.clear();
    Tavrin::Internal::SingletonDestructor::DestroyAll();  // start from an empty registry

    Service* display = new Service("display");
    Service* accounts = new Service("accounts");
    Service* files = nullptr;  // never created
    Service* resources = new Service("resources");
    {
        // Constructed out of order: the order values decide.
        TestSingletonDestructor displayDestructor(Tavrin::SingletonOrderDisplay, display);
        TestSingletonDestructor accountsDestructor(Tavrin::SingletonOrderAccountManager, accounts);
        TestSingletonDestructor filesDestructor(Tavrin::SingletonOrderFileSystem, files);
        TestSingletonDestructor resourcesDestructor(Tavrin::SingletonOrderResourceManager, resources);

        Tavrin::Internal::SingletonDestructor::DestroyAll();
        EXPECT_EQ((std::vector<std::string>{"accounts", "resources", "display"}), deleted);
        EXPECT_EQ(nullptr, display);
        EXPECT_EQ(nullptr, accounts);

        // Created again after DestroyAll: the registry is gone, a second call deletes nothing.
        display = new Service("display again");
        Tavrin::Internal::SingletonDestructor::DestroyAll();
        EXPECT_EQ(3u, deleted.size());
        EXPECT_NE(nullptr, display);
    }
    delete display;
}

TEST(SingletonRegistryTest, UnregisteredObjectIsNotProcessed)
{
    deleted.clear();
    Service* first = new Service("first");
    Service* second = new Service("second");
    {
        TestSingletonDestructor a(5, first);
        {
            TestSingletonDestructor b(5, second);
        }  // leaves the registry without deleting
        Tavrin::Internal::SingletonDestructor::DestroyAll();
    }
    EXPECT_EQ((std::vector<std::string>{"first"}), deleted);
    delete second;
}

}
