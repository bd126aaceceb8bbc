#pragma once

#include "fixtures/ModelFileBuilder.h"
#include "fixtures/TempDir.h"
#include "models/ModelCatalog.h"
#include "platform/Paths.h"

#include <gtest/gtest.h>

namespace pellisca::test {

// A fresh home folder with helpers to write model files into it and load
// the catalog from it.
class CatalogFixture : public ::testing::Test {
protected:
    void SetUp() override { HomeFolder::Set(home.Path()); }

    std::vector<std::unique_ptr<TModelo>> Load(bool update = false) {
        std::vector<std::unique_ptr<TModelo>> models;
        LoadModelCatalog(models, current, {home.Path(), update});
        return models;
    }
    // The only model of the catalog (fails the test when there is not one).
    TModelo LoadOne() {
        auto models = Load();
        EXPECT_EQ(models.size(), 1u);
        return models.empty() ? TModelo() : *models.front();
    }
    std::filesystem::path Custom(const std::string& relative) const {
        return home / ("CustomModels/" + relative);
    }

    TempDir home;
    TModelo current;
};

} // namespace pellisca::test
