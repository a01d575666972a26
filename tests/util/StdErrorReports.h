#pragma once
// Collects what util's routines report to the standard error box, as "procedure: error number",
// for as long as it lives; the box installed before comes back afterwards.
#include "util/RuntimeError.h"
#include "util/StdErrorBox.h"

#include <QStringList>
#include <utility>

class StdErrorReports {
public:
    StdErrorReports()
        : m_previous(SetStdErrorBoxHandler([this](const RuntimeError& e, const QString& procedure) {
              m_reports << procedure + ": " + QString::number(e.number());
          })) {}
    ~StdErrorReports() { SetStdErrorBoxHandler(std::move(m_previous)); }
    StdErrorReports(const StdErrorReports&) = delete;
    StdErrorReports& operator=(const StdErrorReports&) = delete;

    const QStringList& list() const { return m_reports; }

private:
    QStringList m_reports;
    StdErrorBoxHandler m_previous;
};
