#pragma once

#include <QTemporaryDir>
#include <QtTest>

#include <filesystem>
#include <system_error>

namespace brindlewick::testing {

// A folder of the test's own. Removed through std::filesystem, which, unlike
// QTemporaryDir, also removes names that are not valid UTF-8.
class TestFolder {
public:
    TestFolder() {
        QVERIFY(temporary_.isValid());
        root_ = std::filesystem::path(temporary_.path().toStdString());
    }
    ~TestFolder() {
        std::error_code ignored;
        std::filesystem::permissions(root_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(root_, ignored);
    }
    const std::filesystem::path& root() const { return root_; }

private:
    QTemporaryDir temporary_;
    std::filesystem::path root_;
};

}  // namespace brindlewick::testing
