// The calendar widget driven by the mouse: a click selects, a double click opens, a drag reports the
// target cell (scrolled or not) and a short press that moves nothing reports no move.
#include "purchasing/planner.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace orbek;

namespace {

struct Movimento {
    double chave;
    int coluna, posicao;
};

struct PlannerTest : ::testing::Test {
    void SetUp() override {
        planner.resize(900, 500);
        planner.setPeriod(QDate(2031, 3, 1), QDate(2031, 3, 29));
        std::vector<TPlannerItem> itens(2);
        itens[0].Key = db::Value(10.0);
        itens[0].Column = 2;
        itens[0].Position = 0;
        itens[0].Text = QStringLiteral("<b>O.C: Nº 10</b>");
        itens[1].Key = db::Value(11.0);
        itens[1].Column = 3;
        itens[1].Position = 1;
        itens[1].Text = QStringLiteral("O.C: Nº 11");
        planner.setItems(std::move(itens));
        planner.OnItemMove = [this](TDBPlanner&, const TPlannerItem& i, int c, int p) {
            movimentos.push_back({i.Key.toDouble(), c, p});
        };
        planner.OnItemDblClick = [this](TDBPlanner&, const TPlannerItem& i) { abertos.push_back(i.Key.toDouble()); };
        planner.show();
        (void)QTest::qWaitForWindowExposed(&planner, 1000);
    }
    // The centre of a cell in viewport coordinates.
    QPoint centro(int coluna, int posicao) const {
        return QPoint(coluna * planner.DayWidth() - planner.horizontalScrollBar()->value() + planner.DayWidth() / 2,
                      40 + posicao * planner.PositionHeight() - planner.verticalScrollBar()->value() +
                          planner.PositionHeight() / 2);
    }
    void arrasta(QPoint de, QPoint para) {
        QWidget* v = planner.viewport();
        QTest::mousePress(v, Qt::LeftButton, {}, de);
        QTest::mouseMove(v, de + QPoint(5, 5));
        QTest::mouseMove(v, para);
        QTest::mouseRelease(v, Qt::LeftButton, {}, para);
    }
    TDBPlanner planner;
    std::vector<Movimento> movimentos;
    std::vector<double> abertos;
};

TEST_F(PlannerTest, ClickSelectsAndDoubleClickOpens) {
    EXPECT_EQ(planner.SelectedItem(), nullptr);
    QTest::mouseClick(planner.viewport(), Qt::LeftButton, {}, centro(3, 1));
    ASSERT_NE(planner.SelectedItem(), nullptr);
    EXPECT_EQ(planner.SelectedItem()->Key.toDouble(), 11);
    QTest::mouseDClick(planner.viewport(), Qt::LeftButton, {}, centro(2, 0));
    EXPECT_EQ(abertos, std::vector<double>{10});
    // An empty cell opens nothing; a click without a drag moves nothing.
    QTest::mouseDClick(planner.viewport(), Qt::LeftButton, {}, centro(5, 3));
    EXPECT_EQ(abertos.size(), 1u);
    EXPECT_TRUE(movimentos.empty());
    EXPECT_EQ(planner.CellToTime(2), QDate(2031, 3, 3));
}

TEST_F(PlannerTest, DragReportsTheTargetCellAlsoWhenScrolled) {
    arrasta(centro(2, 0), centro(4, 2));
    ASSERT_EQ(movimentos.size(), 1u);
    EXPECT_EQ(movimentos[0].chave, 10);
    EXPECT_EQ(movimentos[0].coluna, 4);
    EXPECT_EQ(movimentos[0].posicao, 2);
    // The planner changes no data: the item stays where its source put it.
    EXPECT_EQ(planner.Items()[0].Column, 2);

    planner.setFirstVisibleColumn(2);
    EXPECT_EQ(planner.FirstVisibleColumn(), 2);
    arrasta(centro(3, 1), centro(6, 0));
    ASSERT_EQ(movimentos.size(), 2u);
    EXPECT_EQ(movimentos[1].chave, 11);
    EXPECT_EQ(movimentos[1].coluna, 6);
    // Back onto its own cell: no move.
    arrasta(centro(3, 1), centro(3, 1) + QPoint(20, 10));
    EXPECT_EQ(movimentos.size(), 2u);
}

} // namespace
