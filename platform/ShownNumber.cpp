// SPDX-License-Identifier: GPL-3.0-or-later
#include "ShownNumber.h"

QLocale ShownLocale() {
    QLocale locale;
    // Without group separators, 1768.5 in a German locale shows as "1768,5", never "1.768,5".
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

QString ShownNumber(double value, char format, int precision) {
    return ShownLocale().toString(value, format, precision);
}

QString ShownCFormNumber(const QString& cForm) {
    QString shown = cForm;
    return shown.replace(QLatin1Char('.'), QLocale().decimalPoint());
}

char ShownDecimalMark() {
    // Any decimal sign other than ',' falls back to '.'.
    return QLocale().decimalPoint() == QStringLiteral(",") ? ',' : '.';
}
