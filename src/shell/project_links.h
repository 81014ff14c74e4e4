#pragma once

#include "platform/version.h"

#include <QString>

// The project's own texts and addresses shown in the window and its information boxes.
namespace quarvex::project {

inline const QString kMaker = QStringLiteral("Quarvex project");
inline const QString kWebsite = QStringLiteral("https://quarvex.example.org/");
inline const QString kWebsiteShown = QStringLiteral("quarvex.example.org");
inline const QString kHowToUse = QStringLiteral("https://quarvex.example.org/how-to-use/");
inline const QString kDonation = QStringLiteral("https://quarvex.example.org/donate/");
inline const QString kDonationShown = QStringLiteral("quarvex.example.org/donate");
inline const QString kBuildDate = QString::fromLatin1(version::kBuildDate);
inline const QString kVersion = QString::fromLatin1(version::kVersion);

} // namespace quarvex::project
