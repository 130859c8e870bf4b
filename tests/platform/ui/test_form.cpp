// The form base: creation and freeing by owner, modal and modeless showing, close actions, events.
#include "platform/ui/screen.h"
#include "tests/platform/ui/ui_fixture.h"

#include <QCloseEvent>

#include <stdexcept>

using namespace orbek;
using orbek::test::later;
using orbek::test::RoutedErrors;

namespace {

// Records the events of a form in order.
class EventForm : public ui::Form {
public:
    explicit EventForm(QWidget* owner, std::vector<std::string>* log, std::string name)
        : ui::Form(owner), log_(log), name_(std::move(name)) {
        OK = new ui::Button(this, "B_OK", "OK");
        OK->ModalResult = ui::mrOk;
        formLayout()->addWidget(OK);
        OnCreate = [this](QObject*) { note("create"); };
        OnShow = [this](QObject*) { note("show"); };
        OnActivate = [this](QObject*) { note("activate"); };
        OnDestroy = [this](QObject*) { note("destroy"); };
    }
    void note(const std::string& what) {
        if (log_) log_->push_back(name_ + "." + what);
    }
    ui::Button* OK;

private:
    std::vector<std::string>* log_;
    std::string name_;
};

}  // namespace

TEST(Form, OwnerFreesTheFormsItOwnsAfterItsOwnDestroyEvent) {
    std::vector<std::string> log;
    auto* owner = ui::create<EventForm>(nullptr, &log, "lista");
    ui::FormRef<EventForm> detail = ui::create<EventForm>(owner, &log, "detalhe");
    ui::FormRef<EventForm> other = ui::create<EventForm>(owner, &log, "outro");
    owner->AfterConstruction();  // a second call does nothing
    EXPECT_EQ(log, (std::vector<std::string>{"lista.create", "detalhe.create", "outro.create"}));
    log.clear();
    owner->Free();
    EXPECT_EQ(log, (std::vector<std::string>{"lista.destroy", "detalhe.destroy", "outro.destroy"}));
    EXPECT_TRUE(detail.isNull());
    EXPECT_TRUE(other.isNull());
}

TEST(Form, ApplicationOwnedFormsGoWithTheApplicationObjects) {
    std::vector<std::string> log;
    ui::FormRef<EventForm> f = ui::create<EventForm>(nullptr, &log, "f");
    EXPECT_EQ(f->parentWidget(), ui::applicationOwner());
    ui::freeApplicationObjects();
    EXPECT_TRUE(f.isNull());
    EXPECT_EQ(log.back(), "f.destroy");
}

TEST(Form, ShowModalReturnsTheResultOfTheButtonAndHidesTheForm) {
    std::vector<std::string> log;
    auto* f = ui::create<EventForm>(nullptr, &log, "f");
    later([f] { QTest::mouseClick(f->OK, Qt::LeftButton); });
    EXPECT_EQ(f->ShowModal(), ui::mrOk);
    EXPECT_FALSE(f->isVisible());
    EXPECT_FALSE(f->Modal());
    EXPECT_EQ(log, (std::vector<std::string>{"f.create", "f.show", "f.activate"}));
    later([f] { f->Close(); });
    EXPECT_EQ(f->ShowModal(), ui::mrCancel);  // Close on a modal form cancels
    f->Free();
}

TEST(Form, CloseActionNoneKeepsTheFormOpen) {
    auto* f = ui::create<ui::Form>(nullptr);
    int asked = 0;
    f->OnClose = [&](QObject*, ui::CloseAction& action) {
        if (++asked == 1) action = ui::CloseAction::None;
    };
    later([f] {
        f->setModalResult(ui::mrOk);  // refused by the close event: the form stays
        later([f] {
            EXPECT_TRUE(f->isVisible());
            EXPECT_EQ(f->ModalResult(), ui::mrNone);
            f->setModalResult(ui::mrYes);
        });
    });
    EXPECT_EQ(f->ShowModal(), ui::mrYes);
    EXPECT_EQ(asked, 2);

    // Modeless: the window's close button asks the same event.
    asked = 0;
    f->Show();
    QCloseEvent byUser;
    QCoreApplication::sendEvent(f, &byUser);
    EXPECT_TRUE(f->isVisible());
    QCoreApplication::sendEvent(f, &byUser);
    EXPECT_FALSE(f->isVisible());
    f->Free();
}

TEST(Form, CloseActionFreeReleasesTheForm) {
    ui::FormRef<ui::Form> modal = ui::create<ui::Form>(nullptr);
    modal->OnClose = [](QObject*, ui::CloseAction& a) { a = ui::CloseAction::Free; };
    later([f = modal.data()] { f->Close(); });
    EXPECT_EQ(modal->ShowModal(), ui::mrCancel);
    ASSERT_FALSE(modal.isNull());  // the caller may still read it
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(modal.isNull());

    ui::FormRef<ui::Form> modeless = ui::create<ui::Form>(nullptr);
    modeless->OnClose = [](QObject*, ui::CloseAction& a) { a = ui::CloseAction::Free; };
    modeless->Show();
    modeless->Close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(modeless.isNull());
}

TEST(Form, AnErrorOfTheCloseEventEndsTheModalShowingWithThatError) {
    auto* f = ui::create<ui::Form>(nullptr);
    f->OnClose = [](QObject*, ui::CloseAction&) { throw std::runtime_error("falha ao gravar"); };
    later([f] { f->setModalResult(ui::mrOk); });
    EXPECT_THROW(
        {
            try {
                f->ShowModal();
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "falha ao gravar");
                throw;
            }
        },
        std::runtime_error);
    EXPECT_FALSE(f->isVisible());
    EXPECT_FALSE(f->Modal());
    f->OnClose = nullptr;
    f->Free();
}

TEST(Form, AnErrorOfTheShowEventIsRoutedAndTheFormIsShownAnyway) {
    RoutedErrors routed;
    auto* f = ui::create<ui::Form>(nullptr);
    f->OnShow = [](QObject*) { throw std::runtime_error("consulta falhou"); };
    f->Show();
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(routed.messages, std::vector<std::string>{"consulta falhou"});
    f->Free();
}

TEST(Form, ModalShowingResetsTheHourglassAndRestoresIt) {
    auto* f = ui::create<ui::Form>(nullptr);
    Qt::CursorShape during = Qt::BusyCursor;
    {
        ui::HourGlass busy;
        later([&] {
            during = ui::screenCursor();
            f->setModalResult(ui::mrOk);
        });
        f->ShowModal();
        EXPECT_EQ(ui::screenCursor(), Qt::WaitCursor);
    }
    EXPECT_EQ(during, Qt::ArrowCursor);
    EXPECT_EQ(ui::screenCursor(), Qt::ArrowCursor);
    f->Free();
}

TEST(Form, FreeWhileShowingModallyEndsTheShowingFirst) {
    std::vector<std::string> log;
    ui::FormRef<EventForm> f = ui::create<EventForm>(nullptr, &log, "f");
    later([&] { f->Free(); });
    EXPECT_EQ(f->ShowModal(), ui::mrCancel);
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.isNull());
    EXPECT_EQ(log.back(), "f.destroy");
}

TEST(Form, ShowModalOnAVisibleFormRefuses) {
    auto* f = ui::create<ui::Form>(nullptr);
    f->Show();
    EXPECT_THROW(f->ShowModal(), std::logic_error);
    f->Free();
}
