#include "platform/report/report.h"

#include <QCoreApplication>

#include <algorithm>
#include <deque>

namespace orbek::report {

// --- Band, Group ----------------------------------------------------------------------------

Label& Band::addText(const QString& name, double x, double y, double w, const QString& caption, bool bold, double h,
                     double pointSize) {
    auto& l = add<Label>(name);
    l.setGeometry(x, y, w, h);
    l.caption = caption;
    l.font.setPointSizeF(pointSize);
    l.font.setBold(bold);
    l.wordWrap = h > 5;
    return l;
}

void Band::remove(const Item* item) {
    items_.erase(std::remove_if(items_.begin(), items_.end(), [&](const auto& i) { return i.get() == item; }),
                 items_.end());
}

Item* Band::find(const QString& name) const {
    for (const auto& i : items_)
        if (i->name == name)
            return i.get();
    return nullptr;
}

double Band::contentRight() const {
    double r = 0;
    for (const auto& i : items_)
        if (i->visible)
            r = std::max(r, i->right());
    return r;
}

QVariant Group::keyOf(const RowSource& rows) const { return key ? key(rows) : rows.value(field); }

// --- Report -----------------------------------------------------------------------------------

Report::Report() = default;
Report::~Report() = default;

Group& Report::addGroup(const QString& field) {
    groups_.push_back(std::make_unique<Group>(field));
    return *groups_.back();
}

std::vector<Band*> Report::bands() const {
    auto* self = const_cast<Report*>(this);
    std::vector<Band*> out{&self->titleBand, &self->pageHeader, &self->columnHeader};
    for (const auto& g : groups_)
        out.push_back(&g->header);
    out.push_back(&self->detail);
    for (auto it = groups_.rbegin(); it != groups_.rend(); ++it)
        out.push_back(&(*it)->footer);
    out.push_back(&self->summary);
    out.push_back(&self->pageFooter);
    return out;
}

Item* Report::find(const QString& name) const {
    for (Band* b : bands())
        if (Item* i = b->find(name))
            return i;
    return nullptr;
}

// --- Engine -----------------------------------------------------------------------------------

namespace {

constexpr double kEpsilon = 1e-6;

class Engine {
public:
    explicit Engine(Report& main) : main_(main) {}

    std::shared_ptr<Document> run() {
        doc_ = std::make_shared<Document>();
        doc_->page = main_.page;
        doc_->title = main_.title;
        const QDateTime now = QDateTime::currentDateTime();
        doc_->printedAt = QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()));
        if (main_.data && !main_.printIfEmpty && !main_.data->first())
            return doc_;
        stack_.push_back(makeContext(&main_, 0.0));
        startPage();
        runBody(stack_.back(), true);
        endPage(true);
        numberPages();
        return doc_;
    }

private:
    struct Context {
        Report* report = nullptr;
        double x = 0;  // offset from the left margin, mm
        int openGroups = 0;
        bool columnHeaderActive = false;
        std::vector<Calc*> calcs;
    };

    static Context makeContext(Report* report, double x) {
        Context c;
        c.report = report;
        c.x = x;
        return c;
    }

    Page& page() { return doc_->pages.back(); }

    double bandWidth(const Context& ctx) const { return main_.page.bodyWidth() - ctx.x; }

    LayoutContext layoutContext(const Context& ctx) const {
        LayoutContext lc;
        lc.rows = ctx.report->data;
        lc.bandWidth = bandWidth(ctx);
        lc.originX = main_.page.margins.left() + ctx.x;
        lc.originY = y_;
        return lc;
    }

    double measure(const Band& band, const LayoutContext& lc) const {
        double h = band.height;
        for (const auto& item : band.items()) {
            if (!item->visible || item->asSubReport())
                continue;
            const double need = item->printHeight(lc);
            if (need > item->height + kEpsilon)
                h = std::max(h, item->top + need + std::max(0.0, band.height - item->bottom()));
        }
        return h;
    }

    void place(const Band& band, const LayoutContext& lc, double h) {
        if (band.color.isValid() || band.frame.any())
            page().drawings.push_back(
                makeBoxDrawing(QRectF(lc.originX, lc.originY, lc.bandWidth, h), band.color, band.frame));
        for (const auto& item : band.items()) {
            if (!item->visible || item->asSubReport())
                continue;
            const double need = item->printHeight(lc);
            if (auto d = item->draw(lc, std::max(need, item->height))) {
                // The drawing is the item's own, just made: nothing else holds it yet.
                if (item->fixed)
                    std::const_pointer_cast<Drawing>(d)->fixed = true;
                page().drawings.push_back(std::move(d));
            }
        }
    }

    // Runs the band's event; false when the band does not print.
    static bool prepare(Band& band) {
        if (!band.used())
            return false;
        if (band.beforePrint)
            band.beforePrint(band);
        return band.visible;
    }

    // Page header, column headers and footers: placed where the page needs them, no breaks.
    void placeFixed(Band& band, Context& ctx) {
        if (!prepare(band))
            return;
        const LayoutContext lc = layoutContext(ctx);
        const double h = measure(band, lc);
        place(band, lc, h);
        y_ += h;
    }

    void printBand(Band& band, Context& ctx) {
        if (!prepare(band))
            return;
        if (band.newPageBefore && !bodyEmpty_)
            newPage();
        double h = measure(band, layoutContext(ctx));
        if (y_ + h > bodyBottom_ + kEpsilon && !bodyEmpty_) {
            newPage();
            h = measure(band, layoutContext(ctx));
        }
        const LayoutContext lc = layoutContext(ctx);
        place(band, lc, h);
        bodyEmpty_ = false;
        const double top = y_;
        const size_t pageAtStart = doc_->pages.size();
        y_ += h;

        std::vector<SubReport*> subs;
        for (const auto& item : band.items())
            if (auto* s = item->asSubReport(); s && s->visible)
                subs.push_back(s);
        std::stable_sort(subs.begin(), subs.end(), [](auto* a, auto* b) { return a->top < b->top; });
        double cursor = top;
        for (SubReport* s : subs) {
            if (doc_->pages.size() == pageAtStart)
                cursor = std::max(cursor, top + s->top);
            else
                cursor = y_;
            y_ = cursor;
            runSub(*s, ctx.x + s->left);
            cursor = y_;
        }
        if (doc_->pages.size() == pageAtStart)
            y_ = std::max(top + h, y_);
    }

    void runSub(SubReport& sub, double x) {
        Report& r = sub.report();
        if (r.beforePrint)
            r.beforePrint(r);
        if (r.data && !r.printIfEmpty && !r.data->first())
            return;
        stack_.push_back(makeContext(&r, x));
        runBody(stack_.back(), false);
        stack_.pop_back();
    }

    static void collectCalcs(Context& ctx) {
        for (Band* b : ctx.report->bands())
            for (const auto& item : b->items())
                if (auto* c = item->asCalc())
                    ctx.calcs.push_back(c);
    }

    std::vector<QVariant> keysOf(const Report& r) const {
        std::vector<QVariant> keys;
        for (const auto& g : r.groups())
            keys.push_back(g->keyOf(*r.data));
        return keys;
    }

    void openGroups(Context& ctx, size_t from, bool first) {
        const auto& groups = ctx.report->groups();
        for (size_t i = from; i < groups.size(); ++i) {
            Group& g = *groups[i];
            ctx.openGroups = static_cast<int>(i);
            for (Calc* c : ctx.calcs)
                if (c->resetGroup == &g)
                    c->reset();
            if (!first && g.resetPageNumber) {
                ++run_;
                if (bodyEmpty_)
                    page().run = run_;
                else
                    newPage();
            } else if (!first && g.newPage && !bodyEmpty_) {
                newPage();
            }
            printBand(g.header, ctx);
            ctx.openGroups = static_cast<int>(i) + 1;
        }
    }

    void closeGroups(Context& ctx, size_t downTo) {
        const auto& groups = ctx.report->groups();
        for (size_t i = groups.size(); i-- > downTo;) {
            ctx.openGroups = static_cast<int>(i) + 1;
            printBand(groups[i]->footer, ctx);
            ctx.openGroups = static_cast<int>(i);
        }
    }

    void runBody(Context& ctx, bool isMain) {
        Report& r = *ctx.report;
        collectCalcs(ctx);
        for (Calc* c : ctx.calcs)
            c->reset();
        printBand(r.titleBand, ctx);
        if (!isMain) {
            printBand(r.columnHeader, ctx);
            ctx.columnHeaderActive = true;
        }
        RowSource* rows = r.data;
        if (rows && rows->first()) {
            std::vector<QVariant> keys = keysOf(r);
            openGroups(ctx, 0, true);
            for (;;) {
                for (Calc* c : ctx.calcs)
                    c->accumulate(*rows);
                printBand(r.detail, ctx);
                if (!rows->next())
                    break;
                std::vector<QVariant> next = keysOf(r);
                size_t level = 0;
                while (level < keys.size() && keys[level] == next[level])
                    ++level;
                if (level < keys.size()) {
                    rows->prior();
                    closeGroups(ctx, level);
                    rows->next();
                    openGroups(ctx, level, false);
                }
                keys = std::move(next);
            }
            closeGroups(ctx, 0);
        } else if (!rows) {
            printBand(r.detail, ctx);  // a report without rows prints its detail once
        }
        ctx.columnHeaderActive = false;
        printBand(r.summary, ctx);
    }

    void startPage() {
        doc_->pages.emplace_back();
        page().run = run_;
        const PageSetup& ps = main_.page;
        y_ = ps.margins.top();
        const Band& footer = main_.pageFooter;
        bodyBottom_ = ps.paperHeight() - ps.margins.bottom() - (footer.used() ? footer.height : 0.0);
        Context& mainCtx = stack_.front();
        if (doc_->pages.size() > 1 || main_.printHeaderOnFirstPage)
            placeFixed(main_.pageHeader, mainCtx);
        placeFixed(main_.columnHeader, mainCtx);
        // Continued pages repeat the headers of what is still printing.
        for (Context& ctx : stack_) {
            if (&ctx != &mainCtx && ctx.columnHeaderActive)
                placeFixed(ctx.report->columnHeader, ctx);
            const auto& groups = ctx.report->groups();
            for (int i = 0; i < ctx.openGroups; ++i)
                if (groups[static_cast<size_t>(i)]->reprintHeader)
                    placeFixed(groups[static_cast<size_t>(i)]->header, ctx);
        }
        bodyEmpty_ = true;
    }

    void endPage(bool last) {
        Band& footer = main_.pageFooter;
        if (footer.used() && (!last || main_.printFooterOnLastPage)) {
            const PageSetup& ps = main_.page;
            y_ = ps.paperHeight() - ps.margins.bottom() - footer.height;
            placeFixed(footer, stack_.front());
        }
        if (main_.processEvents && QCoreApplication::instance())
            QCoreApplication::processEvents();
    }

    void newPage() {
        endPage(false);
        startPage();
    }

    void numberPages() {
        std::vector<Page>& pages = doc_->pages;
        for (size_t i = 0; i < pages.size();) {
            size_t j = i;
            while (j < pages.size() && pages[j].run == pages[i].run)
                ++j;
            for (size_t k = i; k < j; ++k) {
                pages[k].number = static_cast<int>(k - i + 1);
                pages[k].count = static_cast<int>(j - i);
            }
            i = j;
        }
    }

    Report& main_;
    std::shared_ptr<Document> doc_;
    std::deque<Context> stack_;
    double y_ = 0, bodyBottom_ = 0;
    bool bodyEmpty_ = true;
    int run_ = 0;
};

} // namespace

std::shared_ptr<Document> Report::generate() {
    static thread_local int depth = 0;
    if (depth > 0)
        throw ReportError(QStringLiteral("Um relatório já está sendo gerado. Aguarde o término."));
    ++depth;
    struct Leave {
        ~Leave() { --depth; }
    } leave;
    if (beforePrint)
        beforePrint(*this);
    return Engine(*this).run();
}

} // namespace orbek::report
