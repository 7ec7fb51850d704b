#pragma once
// A fresh, empty folder for one test in the system's folder for temporary files, removed with
// everything in it afterwards (read-only files included). Names are handed to the model as
// UTF-8, as the windows hand them over, on every system.

#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

/// The path of a UTF-8 name.
inline std::filesystem::path Utf8Pfad(const std::string& name) {
    return std::filesystem::path(std::u8string(name.begin(), name.end()));
}

/// The UTF-8 name of a path.
inline std::string Utf8Name(const std::filesystem::path& pfad) {
    const std::u8string name = pfad.u8string();
    return std::string(name.begin(), name.end());
}

class TTestordner {
public:
    TTestordner() {
        std::random_device zufall;
        const auto basis = std::filesystem::temp_directory_path();
        for (int versuch = 0; versuch < 100; ++versuch) {
            ordner_ = basis / ("zellomat-test-" + std::to_string(zufall()));
            if (std::filesystem::create_directory(ordner_))
                return;
        }
        throw std::runtime_error("no folder for the test");
    }
    ~TTestordner() {
        namespace fs = std::filesystem;
        std::error_code ec;
        for (const auto& e : fs::recursive_directory_iterator(ordner_, ec))
            if (!e.is_symlink(ec))
                fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(ordner_, ec);
    }
    TTestordner(const TTestordner&) = delete;
    TTestordner& operator=(const TTestordner&) = delete;

    /// The UTF-8 name of `name` (which may hold folders) inside the folder.
    std::string Pfad(const std::string& name) const { return Utf8Name(ordner_ / Utf8Pfad(name)); }
    const std::filesystem::path& Ordner() const { return ordner_; }

private:
    std::filesystem::path ordner_;
};
