#pragma once

// An installation with a data-log database holding the trend-header table
// and a "VIEWHELP" view file written by the test, for the view chooser.

#include "library/ViewTestEnvironment.h"
#include "sidewindows/frmSceltaViste.h"

#include <QApplication>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <string>

namespace tv::test {

// The keys of the trend list view; a test changes what it needs.
struct ViewText {
    std::string fieldsNum = "3";
    std::string dbName = "DATALOG";
    std::string select = "T_COD, T_NAME, T_NOTE FROM TRENDH";
    std::string where;
    std::string orderBy = "T_COD";
    std::string colsOrder = "010203";
    std::string colsStatus = "111";

    std::string Text() const {
        return "[View Info]\nFieldsNum=" + fieldsNum + "\nDBName=" + dbName +
               "\nTblName=TRENDH\nColsOrder=" + colsOrder + "\nColsStatus=" + colsStatus +
               "\n[SQL]\nSelect=" + select + "\nWhere=" + where + "\nOrderby=" + orderBy +
               "\n[Fields]\nField1=1|CODICE\nField2=2|nome\nField3=3|Note\n";
    }
};

// The trend list view with one change.
inline ViewText ViewWith(void (*change)(ViewText&)) {
    ViewText view;
    change(view);
    return view;
}

class ChooserInstallation {
public:
    ChooserInstallation() {
        const std::filesystem::path project = installation.Dir().Path() / "PROJECT";
        std::filesystem::create_directories(project);
        installation.Env().Config.ProjectPath2 = project.string();
        EXPECT_EQ(VL_CreateTable(0, installation.Dir().Path().string(), "datalog", "TRENDH"), 0);
        WriteView(ViewText{});
    }

    void WriteView(const ViewText& view) {
        WriteFile(installation.Env().Config.ProjectPath2 + "/VIEWHELP.DBV", view.Text());
    }

    // Trends 1..count named "Trend k" with the note "Nota k".
    void AddTrends(int count) const {
        RunSql(DataLog(), "WITH RECURSIVE k(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM k "
                          "WHERE n < " +
                              std::to_string(count) +
                              ") INSERT INTO TRENDH (T_COD, T_NAME, T_NOTE) "
                              "SELECT n, 'Trend ' || n, 'Nota ' || n FROM k;");
    }

    std::string DataLog() const { return installation.Dir().File("datalog.MDB"); }

    ViewTestEnvironment installation;
};

// Runs action on the view chooser once its modal loop runs, for as long as
// this object lives; a chooser that never shows runs nothing.
class WhenChooserShown {
public:
    explicit WhenChooserShown(std::function<void(frmSceltaViste&)> action)
        : action_(std::move(action)) {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start(5);
    }
    bool Ran() const { return ran_; }

private:
    void Poll() {
        auto* form = qobject_cast<frmSceltaViste*>(QApplication::activeModalWidget());
        if (!form) {
            timer_.start(5);
            return;
        }
        ran_ = true;
        action_(*form);
    }

    std::function<void(frmSceltaViste&)> action_;
    QTimer timer_;
    bool ran_ = false;
};

} // namespace tv::test
