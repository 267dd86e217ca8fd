/*
 * Tests the view chooser dialog frmSceltaViste against a view read from a test installation. Each
 * test writes trends and a view, reads the view through the form links, then loads the form. It
 * then checks the records grid, the column order and visibility, the status label and the Apri
 * button. Opening gestures run inside the modal loop through WhenChooserShown, and the chosen row
 * is read back from form link 0 and the view's field values. Load failures must show exactly one
 * message box, write the error log and leave no choice; ReadTheView must run before the form is
 * loaded.
 */
#include "sidewindows/frmSceltaViste.h"

#include "library/ReadView.h"
#include "library/ViewSettings.h"
#include "shell/FormLinks.h"
#include "shell/ShownMessages.h"
#include "sidewindows/ChooserInstallation.h"
#include "sidewindows/ViewRecordsModel.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace tv {
namespace {

using test::ChooserInstallation;
using test::ViewText;
using test::ViewWith;
using test::WhenChooserShown;

class ViewChooser : public ::testing::Test {
protected:
    // Reads the view as the trend chooser does before showing the window.
    void ReadTheView() {
        // Form link 0 carries the view's name into VL_ReadView. After the dialog, the same link
        // holds the outcome that Status reads. A nonzero return fails the test and prints the
        // view's ReadError.
        VL_SetFormLink(std::string("VIEWHELP"), 0);
        ASSERT_EQ(VL_ReadView(), 0) << CurrentView().ReadError;
    }

    // After the dialog the tests expect "C" when a row was opened and an empty text when it was
    // closed or escaped.
    std::string Status() const { return ToText(VL_GetFormLink(0)); }
    const Variant& LinkValue(int field) const {
        // Field numbers are 1-based, so LinkValue(1) reads ViewFields[0]. at() throws rather than
        // reading past the last field.
        return CurrentView().ViewFields.at(std::size_t(field - 1)).Value;
    }
    static std::string Cell(const frmSceltaViste& form, int row, int column) {
        // Reads the model's display text by logical column, so the view's column reordering and
        // hiding do not affect which cell is read.
        return form.Records()->index(row, column).data().toString().toStdString();
    }

    // Test installation that creates trend rows, writes the view and holds the table list and
    // error log.
    ChooserInstallation setup;
    // Captures the message boxes the form shows, so a test can require none or exactly one.
    ShownMessages boxes;
};

TEST_F(ViewChooser, ListsTheRecordsWithTheViewsCaptionsOrderAndVisibility) {
    setup.AddTrends(3);
    ViewText view;
    // Each field gets a two-digit 1-based position: "03" puts field 1 at position 3, which is
    // visual index 2.
    view.colsOrder = "030102";
    // One character per field, and "0" hides it, so only field 2 (logical column 1) is hidden.
    view.colsStatus = "101";
    setup.WriteView(view);
    ReadTheView();
    frmSceltaViste form;
    ASSERT_TRUE(form.Load());

    EXPECT_EQ(form.windowTitle().toStdString(), "Seleziona vista");
    EXPECT_EQ(form.cmdApri()->text().toStdString(), "Apri");
    // AddTrends(3) gives three rows. Row 1 is the second trend: code "2", name "Trend 2", note
    // "Nota 2".
    ASSERT_EQ(form.Records()->rowCount(), 3);
    EXPECT_EQ(Cell(form, 1, 0), "2");
    EXPECT_EQ(Cell(form, 1, 1), "Trend 2");
    EXPECT_EQ(Cell(form, 1, 2), "Nota 2");
    QHeaderView* header = form.tgrdTable()->horizontalHeader();
    std::vector<std::string> captions;
    for (int column = 0; column < 3; ++column)
        captions.push_back(form.Records()
                               ->headerData(column, Qt::Horizontal, Qt::DisplayRole)
                               .toString()
                               .toStdString());
    EXPECT_EQ(captions, (std::vector<std::string>{"Codice", "Nome", "Note"}));
    // Field 1 goes third, field 2 first, field 3 second; field 2 is hidden.
    EXPECT_EQ(header->visualIndex(0), 2);
    EXPECT_EQ(header->visualIndex(1), 0);
    EXPECT_EQ(header->visualIndex(2), 1);
    EXPECT_TRUE(form.tgrdTable()->isColumnHidden(1));
    EXPECT_FALSE(form.tgrdTable()->isColumnHidden(0));
    // The columns carry the recordset's field descriptions.
    EXPECT_EQ(CurrentView().ViewFields[1].Column.name, "T_NAME");
    EXPECT_TRUE(form.cmdApri()->isEnabled());
    // The first row is made current on load, so Apri can be pressed without first choosing a row.
    EXPECT_EQ(form.tgrdTable()->currentIndex().row(), 0);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(ViewChooser, StatusTextNamesTheArchiveInCapitals) {
    ReadTheView();
    frmSceltaViste form;
    ASSERT_TRUE(form.Load());
    // Three spaces, "Archivio : ", then the data log path in capitals. No trend is added, because
    // the label does not depend on the rows.
    EXPECT_EQ(form.lblStatus()->text(),
              "   Archivio : " + QString::fromStdString(setup.DataLog()).toUpper());
}

TEST_F(ViewChooser, AnEmptyTableLeavesApriDisabled) {
    ReadTheView();
    frmSceltaViste form;
    ASSERT_TRUE(form.Load());
    // With no trends the model has zero rows, and Apri stays disabled so nothing can be opened.
    EXPECT_EQ(form.Records()->rowCount(), 0);
    EXPECT_FALSE(form.cmdApri()->isEnabled());
}

// The four user actions that must each open the selected row.
enum class Gesture { ClickApri, DoubleClick, EnterKey, ReturnKey };

struct GestureCase {
    const char* name;
    Gesture gesture;
};

// Makes gtest print only the case name instead of the struct's bytes.
void PrintTo(const GestureCase& value, std::ostream* out) {
    *out << value.name;
}

class ViewChooserGesture : public ViewChooser, public ::testing::WithParamInterface<GestureCase> {};

void Perform(frmSceltaViste& form, Gesture gesture, int row) {
    QTableView* grid = form.tgrdTable();
    // The row is selected first, so every gesture acts on it. The cell's centre is used only by
    // the double click.
    grid->selectRow(row);
    const QRect cell = grid->visualRect(form.Records()->index(row, 1));
    switch (gesture) {
    case Gesture::ClickApri:
        QTest::mouseClick(form.cmdApri(), Qt::LeftButton);
        break;
    case Gesture::DoubleClick:
        // A user's double click starts with the press of its first click.
        QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        break;
    case Gesture::EnterKey:
        QTest::keyClick(grid, Qt::Key_Enter);
        break;
    case Gesture::ReturnKey:
        QTest::keyClick(grid, Qt::Key_Return);
        break;
    }
}

// Row 2 is the third trend, so the link fields must become 3, "Trend 3" and "Nota 3", and the
// status must become "C".
TEST_P(ViewChooserGesture, OpensTheChosenRowIntoTheLinkFields) {
    setup.AddTrends(4);
    ReadTheView();
    frmSceltaViste form;
    ASSERT_TRUE(form.Load());
    const Gesture gesture = GetParam().gesture;
    WhenChooserShown choose([gesture](frmSceltaViste& shown) {
        Perform(shown, gesture, 2);
        if (shown.isVisible())
            shown.reject(); // the gesture did not open: fail instead of waiting
    });
    // exec blocks in the modal loop. The WhenChooserShown callback runs inside it once the dialog
    // is shown, and Ran() confirms that it did.
    EXPECT_EQ(form.exec(), QDialog::Accepted);
    EXPECT_TRUE(choose.Ran());
    EXPECT_EQ(Status(), "C");
    EXPECT_EQ(ToNumber(LinkValue(1)), 3);
    EXPECT_EQ(ToText(LinkValue(2)), "Trend 3");
    EXPECT_EQ(ToText(LinkValue(3)), "Nota 3");
}

INSTANTIATE_TEST_SUITE_P(Gestures, ViewChooserGesture,
                         ::testing::Values(GestureCase{"ClickApri", Gesture::ClickApri},
                                           GestureCase{"DoubleClick", Gesture::DoubleClick},
                                           GestureCase{"EnterKey", Gesture::EnterKey},
                                           GestureCase{"ReturnKey", Gesture::ReturnKey}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewChooser, ClosingWithoutApriLeavesNoChoice) {
    setup.AddTrends(2);
    ReadTheView();
    // Sets a value as if left by an earlier showing, to prove that closing clears it to null and
    // does not keep it.
    CurrentView().ViewFields[0].Value = std::int64_t{9}; // a choice of an earlier showing
    frmSceltaViste form;
    ASSERT_TRUE(form.Load());
    WhenChooserShown close([](frmSceltaViste& shown) { shown.close(); });
    EXPECT_EQ(form.exec(), QDialog::Rejected);
    EXPECT_EQ(Status(), "");
    EXPECT_TRUE(IsNull(LinkValue(1)));
}

TEST_F(ViewChooser, EscapeLeavesNoChoice) {
    setup.AddTrends(2);
    ReadTheView();
    frmSceltaViste form;
    ASSERT_TRUE(form.Load());
    WhenChooserShown escape(
        [](frmSceltaViste& shown) { QTest::keyClick(shown.tgrdTable(), Qt::Key_Escape); });
    EXPECT_EQ(form.exec(), QDialog::Rejected);
    EXPECT_EQ(Status(), "");
}

TEST_F(ViewChooser, ThousandsOfTrendsAreReadAsTheGridScrolls) {
    setup.AddTrends(5000);
    ReadTheView();
    frmSceltaViste form;
    ASSERT_TRUE(form.Load());
    // The model reads lazily in batches of ViewRecordsModel::BatchSize. After Load, exactly one
    // batch is present out of 5000.
    EXPECT_EQ(form.Records()->rowCount(), ViewRecordsModel::BatchSize);
    // The form must be shown so that scrolling makes the view ask the model for more rows.
    form.show();
    form.tgrdTable()->scrollToBottom();
    EXPECT_GT(form.Records()->rowCount(), ViewRecordsModel::BatchSize);
    // Fetches the remaining batches until canFetchMore is false. The last row, index 4999, must be
    // the 5000th trend.
    while (form.Records()->canFetchMore({}))
        form.Records()->fetchMore({});
    ASSERT_EQ(form.Records()->rowCount(), 5000);
    EXPECT_EQ(Cell(form, 4999, 1), "Trend 5000");
}

// One view that fails to load, with the text that the message box must contain.
struct LoadFailure {
    const char* name;
    ViewText view;
    const char* message;
};

void PrintTo(const LoadFailure& value, std::ostream* out) {
    *out << value.name;
}

class ViewChooserLoadFailure : public ViewChooser,
                               public ::testing::WithParamInterface<LoadFailure> {};

TEST_P(ViewChooserLoadFailure, IsReportedInABoxAndLeavesNoChoice) {
    setup.AddTrends(2);
    setup.installation.Env().TableList.push_back(setup.installation.Entry("archivio", "TRENDH"));
    setup.WriteView(GetParam().view);
    ReadTheView();
    frmSceltaViste form;
    // Load returns false, but the test still checks the single message box and the error log entry
    // from the form's load.
    EXPECT_FALSE(form.Load());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_NE(boxes.shown[0].text.find(GetParam().message), std::string::npos)
        << boxes.shown[0].text;
    EXPECT_NE(boxes.shown[0].text.find("\nContattare assistenza"), std::string::npos);
    // rfind with position 0 only matches at the start, so this checks that the title begins with
    // "Trend - Gestione ".
    EXPECT_EQ(boxes.shown[0].title.rfind("Trend - Gestione ", 0), 0u) << boxes.shown[0].title;
    EXPECT_EQ(Status(), "");
    EXPECT_NE(setup.installation.ErrorLog().find("frmVLArchivesGest - Form_Load()"),
              std::string::npos);
}

// Messages are matched as substrings. The entries ending in "<" or "- " check only the opening of
// the message, not the database's own text.
INSTANTIATE_TEST_SUITE_P(
    Views, ViewChooserLoadFailure,
    ::testing::Values(
        LoadFailure{"SelectFails",
                    ViewWith([](ViewText& v) { v.select = "T_COD, NO_SUCH_COLUMN FROM TRENDH"; }),
                    "Errore non previsto n. <"},
        LoadFailure{"WhereVariableWithoutValue",
                    ViewWith([](ViewText& v) { v.where = "T_COD = $CODE"; }),
                    "Errore non previsto n. <3061> - Too few parameters: the view's Where clause "
                    "uses $CODE"},
        LoadFailure{"MoreFieldsThanColumns", ViewWith([](ViewText& v) { v.fieldsNum = "4"; }),
                    "Errore non previsto n. <3265> - "},
        LoadFailure{"MoreFieldsThanAllowed", ViewWith([](ViewText& v) { v.fieldsNum = "100"; }),
                    "Vista <VIEWHELP>, errore nel file di configurazione della vista : Sez. "
                    "[Fields], Entry <Field100>"},
        LoadFailure{"DatabaseFileMissing", ViewWith([](ViewText& v) { v.dbName = "ARCHIVIO"; }),
                    "Errore non previsto n. <3024> - "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewChooser, AnOdbcArchiveIsShownWithoutItsPassword) {
    TableEntry odbc = setup.installation.Entry("nosuchsource", "TRENDH");
    odbc.DbType = 20;
    odbc.UserID = "operatore";
    odbc.Password = "Segreto42";
    setup.installation.Env().TableList.push_back(odbc);
    setup.WriteView(ViewWith([](ViewText& v) { v.dbName = "NOSUCHSOURCE"; }));
    ReadTheView();
    frmSceltaViste form;
    // The entry names an ODBC data source. The status label shows the DSN and user in capitals but
    // not the password. The password text must appear neither in the message box nor in the error
    // log.
    EXPECT_FALSE(form.Load());
    EXPECT_EQ(form.lblStatus()->text().toStdString(),
              "   Archivio : ODBC;DSN=NOSUCHSOURCE;UID=OPERATORE");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text.find("Segreto42"), std::string::npos) << boxes.shown[0].text;
    EXPECT_EQ(setup.installation.ErrorLog().find("Segreto42"), std::string::npos);
}

} // namespace
} // namespace tv
