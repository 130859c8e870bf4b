/*
 * Lets the user void a range of document numbers and shows the ranges already voided for the
 * current type, company and emitter. The base form builds the controls for the three document
 * types, gathers the typed range, hands it to InutilizacaoEDoc and turns the outcome into a
 * message. The CT-e form adds the choice of company and emitter on top of it. Both work on the
 * shared emitente_ and empresas_, which empresaAtual and atualizaGrid read, so a change of company
 * or emitter has to end in atualizaGrid for the history to match the entry fields.
 */
#include "edoc/screens/u_edoc_inutilizacao.h"

#include "forms/u_pesquisa_global5.h"
#include "frame/rotinas.h"
#include "frame/u_orbek.h"
#include "platform/db/db.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

#include <libpq-fe.h>

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

namespace orbek {

namespace {
using ui::u;
db::Database& bancoTelaInut() { return db::databaseByAlias(db::kDataBaseAlias); }
} // namespace

TF_Inutilizacao_eDoc::TF_Inutilizacao_eDoc(QWidget* Owner, net::Settings Http, bool CTe)
    : TF_DetailGrid5(Owner), tipo_(CTe ? TipoInutilizacao::CTe : TipoInutilizacao::NFe), http_(std::move(Http)) {
    setObjectName(CTe ? QStringLiteral("F_Inutilizacao_CTe") : QStringLiteral("F_Inutilizacao_eDoc"));
    setCaption(CTe ? u("Inutilização CTe") : u("Inutilização"));
    resize(760, 480);
    B_Novo->setVisible(false);
    B_Novo->setEnabled(false);
    B_Grava->setText(u("&Inutilizar"));
    B_Grava->setToolTip(u("Inutiliza faixa de numeração"));
    // A replaceable function rather than a direct call: inutiliza hands whatever is set here to
    // InutilizacaoEDoc.
    dataServidor = [] { return DataHoraServidor(); };

    auto* corpo = new QWidget(this);
    auto* l = new QVBoxLayout(corpo);
    auto* f = new QFormLayout;
    const auto edit = [&](const char* nome, const char* rotulo) {
        auto* e = new ui::Edit(corpo, QString::fromLatin1(nome));
        f->addRow(u(rotulo), e);
        return e;
    };
    // These four controls are created for every type and only laid out for CT-e. empresaAtual
    // reads the index of cbEmpresa before anything else, so the pointer has to be valid in the
    // NF-e and NFS-e forms too.
    cbEmpresa = new ui::ComboBox(corpo, QStringLiteral("cbEmpresa"));
    edtEmitente = new ui::Edit(corpo, QStringLiteral("edtEmitente"));
    lblEmitente = new ui::Label(corpo, QStringLiteral("lblEmitente"));
    btnPesquisaEmitente = new ui::Button(corpo, QStringLiteral("btnPesquisaEmitente"), QStringLiteral("..."));
    if (CTe) {
        f->addRow(u("Empresa"), cbEmpresa);
        auto* emitente = new QHBoxLayout;
        emitente->addWidget(edtEmitente, 1);
        emitente->addWidget(btnPesquisaEmitente);
        f->addRow(u("Emitente"), emitente);
        f->addRow(QString(), lblEmitente);
    } else {
        cbEmpresa->setVisible(false);
        edtEmitente->setVisible(false);
        btnPesquisaEmitente->setVisible(false);
        lblEmitente->setVisible(false);
    }
    edtSerie = edit("edtSerie", "Série");
    edtFaixaInicial = edit("edtFaixaInicial", "Faixa Inicial");
    edtFaixaFinal = edit("edtFaixaFinal", "Faixa Final");
    edtMotivo = edit("edtMotivo", "Motivo");
    cbOperacao = new ui::ComboBox(corpo, QStringLiteral("cbOperacao"));
    cbOperacao->setItems({u("0 - Entrada"), u("1 - Saída")});
    // Saída is preselected. The CT-e form hides this box, so its requests keep operation 1.
    cbOperacao->setItemIndex(1);
    if (!CTe) f->addRow(u("Operação"), cbOperacao);
    else cbOperacao->setVisible(false);
    l->addLayout(f);
    gridHistorico = new QTableWidget(corpo);
    gridHistorico->setObjectName(QStringLiteral("gridHistorico"));
    gridHistorico->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The order has to match the values atualizaGrid writes: seven columns for CT-e, eight for the
    // other types, with the operation last.
    QStringList colunas = {u("Série"), u("Faixa Inicial"), u("Faixa Final"), u("Motivo"), u("Data"), u("Protocolo"), u("Usuário")};
    if (!CTe) colunas << u("Operação");
    gridHistorico->setColumnCount(colunas.size());
    gridHistorico->setHorizontalHeaderLabels(colunas);
    gridHistorico->horizontalHeader()->setStretchLastSection(true);
    l->addWidget(gridHistorico, 1);
    formLayout()->addWidget(corpo, 1);
    // In the CT-e form this first load runs with empresas_ still empty and emitente_ 0; the
    // derived constructor loads the grid again once both are known.
    atualizaGrid();
}

void TF_Inutilizacao_eDoc::setarTipoInutilizacao(int NFSe) {
    // A CT-e form keeps its type, since its layout and columns were fixed in the constructor. The
    // other two types share one layout and can be switched freely.
    if (tipo_ == TipoInutilizacao::CTe) return;
    tipo_ = NFSe != 0 ? TipoInutilizacao::NFSe : TipoInutilizacao::NFe;
    atualizaGrid();
}

double TF_Inutilizacao_eDoc::empresaAtual() const {
    const int i = cbEmpresa->ItemIndex();
    // The index of the box is also the index into empresas_: with companies 1, 3 and 7 listed,
    // index 1 gives company 3. With nothing chosen (-1), or for the other types, the session's
    // company is used.
    if (tipo_ == TipoInutilizacao::CTe && i >= 0 && i < static_cast<int>(empresas_.size())) return empresas_[static_cast<std::size_t>(i)];
    return EmpresaAtual().toDouble();
}

void TF_Inutilizacao_eDoc::atualizaGrid() {
    const auto h = historicoInutilizacao(tipo_, empresaAtual(), emitente_);
    // Setting the row count drops rows left from a longer history; setItem then replaces the
    // remaining cells and the table owns the new items.
    gridHistorico->setRowCount(static_cast<int>(h.size()));
    for (int i = 0; i < static_cast<int>(h.size()); ++i) {
        const InutilizacaoHistorico& x = h[static_cast<std::size_t>(i)];
        // The cast makes the numbers print as plain integers. QString::number on the double
        // 1234567 would give "1.23457e+06".
        QStringList v = {u(x.serie), QString::number(static_cast<long long>(x.inicial)), QString::number(static_cast<long long>(x.final)),
                         u(x.motivo), u(x.data), u(x.protocolo), u(x.usuario)};
        if (tipo_ != TipoInutilizacao::CTe) v << (x.operacao == 0 ? u("0 - Entrada") : u("1 - Saída"));
        for (int c = 0; c < v.size(); ++c) gridHistorico->setItem(i, c, new QTableWidgetItem(v[c]));
    }
}

void TF_Inutilizacao_eDoc::limpaEntrada() {
    // Only the typed range is cleared; company, emitter and operation stay for the next one.
    for (ui::Edit* e : {edtSerie, edtFaixaInicial, edtFaixaFinal, edtMotivo}) e->setText({});
}

void TF_Inutilizacao_eDoc::B_GravaClick(QObject*) {
    // The question is asked only here; a direct call of inutiliza goes ahead without it.
    if (ui::confirm(u(kMsgConfirmaInutilizacao)) != ui::mrYes) return;
    inutiliza();
}

void TF_Inutilizacao_eDoc::inutiliza() {
    FaixaInutilizacao f;
    f.serie = edtSerie->Text().toStdString();
    f.inicial = edtFaixaInicial->Text().toStdString();
    f.final = edtFaixaFinal->Text().toStdString();
    f.motivo = edtMotivo->Text().toStdString();
    // Only index 0 means entry; any other index, including no choice, counts as exit.
    f.operacao = cbOperacao->ItemIndex() == 0 ? 0 : 1;
    f.codigoEmpresa = empresaAtual();
    f.emitente = emitente_;
    InutilizacaoEDoc inutilizacao(tipo_, http_);
    inutilizacao.dataServidor = dataServidor;
    try {
        // Everything after this call runs only on success. On an exception the typed fields stay
        // for correction, and protocolo_ and retorno_ keep the values of the last successful run.
        const RetornoInutilizacao r = inutilizacao.inutiliza(f);
        protocolo_ = r.protocolo;
        retorno_ = r.mensagem;
        ui::information(u(r.mensagem));
        atualizaGrid();
        limpaEntrada();
    } catch (const AvisoInutilizacao& e) {
        ui::warning(u(e.what()));
    } catch (const std::exception& e) {
        ui::error(u(e.what()));
    }
}

TF_Inutilizacao_CTe::TF_Inutilizacao_CTe(QWidget* Owner, net::Settings Http) : TF_Inutilizacao_eDoc(Owner, std::move(Http), true) {
    // The label carries the code padded to two digits, such as "(03) " before the name of company
    // 3. The coalesce matters because a null name would make the whole concatenated label null.
    const db::Result r = bancoTelaInut().execute(
        "select e.codigo_empresa, '(' || lpad(e.codigo_empresa::bigint::text, 2, '0') || ') ' || coalesce(e.razao_social, '') as nome"
        " from orbek.empresas_permitidas p join orbek_fis.empresa e on e.codigo_empresa = p.codigo_empresa order by 2");
    QStringList nomes;
    for (int i = 0; i < PQntuples(r.get()); ++i) {
        // Both lists are filled in the same loop, in the same order, because empresaAtual maps the
        // box index straight onto empresas_.
        empresas_.push_back(db::toNumber(PQgetvalue(r.get(), i, 0)));
        nomes << QString::fromUtf8(PQgetvalue(r.get(), i, 1));
    }
    cbEmpresa->setItems(nomes);
    for (std::size_t i = 0; i < empresas_.size(); ++i)
        if (empresas_[i] == EmpresaAtual().toDouble()) cbEmpresa->setItemIndex(static_cast<int>(i));
    // The handlers are attached after the box is filled and preselected, so none of them runs on a
    // half-built form; the explicit call at the end does the first load.
    cbEmpresa->OnChange = [this](QObject*) { setarEmitenteDefault(); };
    edtEmitente->OnExit = [this](QObject* s) { edtEmitenteExit(s); };
    edtEmitente->OnKeyDown = [this](QObject* s, int& k, Qt::KeyboardModifiers) {
        if (k == Qt::Key_F3) btnPesquisaEmitenteClick(s);
    };
    btnPesquisaEmitente->OnClick = [this](QObject* s) { btnPesquisaEmitenteClick(s); };
    setarEmitenteDefault();
}

void TF_Inutilizacao_CTe::setarEmitenteDefault() {
    emitente_ = emitenteCTePadrao(empresaAtual());
    const db::Result r = bancoTelaInut().execute(
        "select coalesce(codigo_entidade, id_entidade)::bigint::text, nome from orbek_ven.entidade where id_entidade = $1", {emitente_});
    // The entity's code is shown, or its id when it has no code. An id without an entity row
    // blanks both texts.
    edtEmitente->setText(PQntuples(r.get()) ? QString::fromUtf8(PQgetvalue(r.get(), 0, 0)) : QString());
    lblEmitente->setText(PQntuples(r.get()) ? QString::fromUtf8(PQgetvalue(r.get(), 0, 1)) : QString());
    atualizaGrid();
}

void TF_Inutilizacao_CTe::btnPesquisaEmitenteClick(QObject*) {
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = ui::create<TF_PesquisaGlobal5>(nullptr);
    const db::Value v = F_PesquisaGlobal5->Open(
        "select e.codigo_entidade as \"Emitente\", e.nome as \"Razão Social\" from orbek_ven.entidade e"
        " join orbek_ven.transportadora t on t.id_entidade = e.id_entidade where t.gerar_conhecimento_transporte = 1"
        " order by e.nome /* Clausula WHERE */ /* Clausula ORDER BY */",
        1, 2, 1, pgWordSearch);
    // A search that returns no value leaves the emitter and the grid as they were.
    if (v.isNullOrEmpty()) return;
    // The cast yields digits only, which the check in edtEmitenteExit demands. That method then
    // turns the code into the entity id.
    edtEmitente->setText(QString::number(static_cast<long long>(v.toDouble())));
    edtEmitenteExit(edtEmitente);
}

void TF_Inutilizacao_CTe::edtEmitenteExit(QObject*) {
    const std::string codigo = AparaTexto(edtEmitente->Text().toStdString());
    // The emitter is reset before the lookup, so an empty, malformed or unknown code leaves
    // emitter 0 and no name rather than the previous one.
    emitente_ = 0;
    lblEmitente->setText({});
    // Digits only, at most 15 of them: the code is passed as a double, which holds every integer
    // of that length exactly. "12a" is dropped without a query.
    if (!codigo.empty() && codigo.find_first_not_of("0123456789") == std::string::npos && codigo.size() < 16) {
        // When several carriers share the code, the one with the lowest id is taken.
        const db::Result r = bancoTelaInut().execute(
            "select e.id_entidade, e.nome from orbek_ven.entidade e join orbek_ven.transportadora t on t.id_entidade = e.id_entidade"
            " where t.gerar_conhecimento_transporte = 1 and e.codigo_entidade = $1 order by e.id_entidade limit 1",
            {db::toNumber(codigo)});
        if (PQntuples(r.get())) {
            emitente_ = db::toNumber(PQgetvalue(r.get(), 0, 0));
            lblEmitente->setText(QString::fromUtf8(PQgetvalue(r.get(), 0, 1)));
        }
    }
    atualizaGrid();
}

} // namespace orbek
