#include "outgoing/u_nota_avulsa_detalhe_documentos_referenciados.h"

#include "forms/controles_ficha.h"
#include "forms/u_pesquisa_global5.h"
#include "frame/u_orbek.h"
#include "frame/u_orbek_checks.h"
#include "platform/db/errors.h"
#include "platform/db/transacao.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include <algorithm>
#include <cctype>
#include <optional>

namespace orbek {

namespace {

using ui::u;

// Electronic notes of the recipient not yet referenced by the note (nor, among outgoing notes,
// the note itself). Third-party mode (type 2) lists nothing.
const char* const kSqlDocumentos =
    "select /*PRG#4487*/ 0 as marcado, nf.id_nota_fiscal, nf.especie, nf.serie, nf.numero_documento, nf.categoria,"
    "       nf.data_emissao, nf.chave_acesso"
    "  from orbek_nfe.nota_fiscal nf"
    "  join orbek_ven.entidade e on e.id_entidade = nf.id_entidade_dest"
    " where e.codigo_entidade = :codigo_entidade::double precision"
    "   and (:categoria::double precision = 0 or nf.categoria = :categoria::double precision)"
    "   and nf.tipo_documento = case :tipo_documento::int when 0 then 'E' when 1 then 'S' end"
    "   and nf.data_emissao >= :data_inicial::timestamp"
    "   and nf.data_emissao < :data_final::timestamp + interval '1 day'"
    "   and not exists (select 1 from orbek_mat.nota_saida_documentos d"
    "                    where d.sequencial_nota_saida = :nota::double precision"
    "                      and d.id_nota_fiscal_referenciada = nf.id_nota_fiscal)"
    "   and (:tipo_documento::int <> 1 or not exists (select 1 from orbek_mat.nota_saida n"
    "         where n.sequencial_nota_saida = :nota::double precision and n.id_nota_fiscal = nf.id_nota_fiscal))"
    " order by nf.data_emissao, nf.id_nota_fiscal";

const char* const kInsereDocumento =
    "insert /*PRG#4487*/ into orbek_mat.nota_saida_documentos (id_nota_saida_documentos, sequencial_nota_saida,"
    " id_nota_fiscal_referenciada, chave_acesso)"
    " values (:id::double precision, :nota::double precision, :referenciada::double precision, :chave::varchar)";

// A filter code typed as text: digits only (a blank counts as none).
std::optional<double> codigoFiltro(const QString& Texto) {
    const QString t = Texto.trimmed();
    if (t.isEmpty()) return std::nullopt;
    for (QChar c : t)
        if (!c.isDigit()) return std::nullopt;
    return t.toDouble();
}

QDate paraQDate(db::DateTime d) { return QDate(d.year(), d.month(), d.day()); }
db::DateTime deQDate(const QDate& d) {
    return d.isValid() ? db::DateTime::fromDate(d.year(), d.month(), d.day()) : db::DateTime();
}

bool soDigitos(const std::string& Texto) {
    return !Texto.empty() && std::all_of(Texto.begin(), Texto.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

void insere(db::Database& Base, double Nota, const db::Value& Referenciada, const db::Value& Chave) {
    db::Query q(Base);
    q.SQL().setText(kInsereDocumento);
    q.ParamByName("id").setAsFloat(ProximaSequencia("orbek_mat.sq_nota_saida_documento"));
    q.ParamByName("nota").setAsFloat(Nota);
    q.ParamByName("referenciada").setValue(Referenciada);
    q.ParamByName("chave").setValue(Chave);
    q.ExecSQL();
}

} // namespace

TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::TF_Nota_Avulsa_Detalhe_Documentos_Referenciados(QWidget* Owner)
    : TF_Consult_Form5(Owner) {
    using T = TF_Nota_Avulsa_Detalhe_Documentos_Referenciados;
    setObjectName(QStringLiteral("F_Nota_Avulsa_Detalhe_Documentos_Referenciados"));
    setCaption(u("Detalhes da Nota Fiscal de Saída Manual - Documentos Referenciados"));
    setClientSize(820, 480);
    for (ui::SpeedButton* b : {B_Sair, b_detalhe, b_imprime, b_grafico}) b->setVisible(false);
    bConfirmar = ToolBar1->addButton(QStringLiteral("bConfirmar"), u("&Confirmar"), u("Confirma a inserção"));
    bCancelar = ToolBar1->addButton(QStringLiteral("bCancelar"), u("C&ancelar"), u("Fecha sem gravar"));

    rgTipo = new ui::RadioGroup(this, QStringLiteral("rgTipo"), u("Tipo"));
    rgTipo->setItems({u("Entrada"), u("Saída"), u("Terceiro")});
    rgTipo->setColumns(3);
    rgTipo->setItemIndex(1);
    formLayout()->addWidget(rgTipo);

    PnlFiltros = new ui::Panel(this, QStringLiteral("PnlFiltros"));
    auto* g = new QGridLayout(PnlFiltros);
    int linha = 0;
    EdtCategora = new ui::Edit(PnlFiltros, QStringLiteral("EdtCategora"));
    BCategoria = neLupa(PnlFiltros, "BCategoria");
    LblCategoria = new ui::Label(PnlFiltros, QStringLiteral("LblCategoria"), u("<Todas>"));
    EdtEntidade = new ui::Edit(PnlFiltros, QStringLiteral("EdtEntidade"));
    BEntidade = neLupa(PnlFiltros, "BEntidade");
    LblEntidade = new ui::Label(PnlFiltros, QStringLiteral("LblEntidade"));
    EdtDataEmissaoInicial = new ui::DateEdit(PnlFiltros, QStringLiteral("EdtDataEmissaoInicial"));
    EdtDataEmissaoFinal = new ui::DateEdit(PnlFiltros, QStringLiteral("EdtDataEmissaoFinal"));
    neLinha(g, linha, PnlFiltros, "Categoria", {EdtCategora, BCategoria, LblCategoria});
    neLinha(g, linha, PnlFiltros, "Entidade", {EdtEntidade, BEntidade, LblEntidade});
    neLinha(g, linha, PnlFiltros, "Emissão", {EdtDataEmissaoInicial, new ui::Label(PnlFiltros, {}, u("a")), EdtDataEmissaoFinal});
    formLayout()->addWidget(PnlFiltros);

    pnlChave = new ui::Panel(this, QStringLiteral("pnlChave"));
    auto* k = new QHBoxLayout(pnlChave);
    k->addWidget(new ui::Label(pnlChave, {}, u("Chave Acesso")));
    edtChaveAcesso = new ui::Edit(pnlChave, QStringLiteral("edtChaveAcesso"));
    k->addWidget(edtChaveAcesso, 1);
    formLayout()->addWidget(pnlChave);

    Q_Documentos.setName("Q_Documentos");
    Q_Documentos.SQL().setText(kSqlDocumentos);
    Q_Documentos.setCachedUpdates(true);
    DS_Documentos.setDataSet(&Q_Documentos);
    cxGrid2 = new ui::DBGrid(this, QStringLiteral("cxGrid2"));
    const char* const colunas[][2] = {{"MARCADO", "Sel."},          {"ESPECIE", "Espécie"},   {"SERIE", "Série"},
                                      {"NUMERO_DOCUMENTO", "Documento"}, {"CATEGORIA", "Categoria"}, {"DATA_EMISSAO", "Emissão"},
                                      {"CHAVE_ACESSO", "Chave de Acesso"}};
    for (const auto& c : colunas) cxGrid2->addColumn(QString::fromLatin1(c[0]), u(c[1]), c[0][0] == 'C' ? 300 : 80);
    cxGrid2->setReadOnly(true);
    cxGrid2->setDataSource(&DS_Documentos);
    formLayout()->addWidget(cxGrid2, 1);

    rgTipo->OnClick = [this](QObject* s) {
        switch (rgTipo->ItemIndex()) {
        case 0: RBNotaEntradaClick(s); break;
        case 1: RBNotaSaidaClick(s); break;
        default: rdbTerceiroClick(s); break;
        }
    };
    BCategoria->OnClick = ui::handler(this, &T::BCategoriaClick);
    EdtCategora->OnExit = ui::handler(this, &T::EdtCategoraExit);
    BEntidade->OnClick = ui::handler(this, &T::BEntidadeClick);
    EdtEntidade->OnExit = ui::handler(this, &T::EdtEntidadeExit);
    B_Localiza->OnClick = ui::handler(this, &T::blocalizaClick);
    bConfirmar->OnClick = ui::handler(this, &T::bConfirmarClick);
    bCancelar->OnClick = [this](QObject*) { Close(); };
    cxGrid2->OnCellClick = [this](QObject*) {
        db::Field* f = cxGrid2->SelectedField();
        if (f && f->FieldName() == "MARCADO" && !Q_Documentos.IsEmpty()) MarcaLinha(Q_Documentos["MARCADO"].asFloat() != 1);
    };
}

int TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::tipoDocumento() const {
    const int i = rgTipo->ItemIndex();
    return i == 0 || i == 1 ? i : 2;
}

void TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::mostraFiltros(bool Filtros) {
    for (QWidget* w : std::initializer_list<QWidget*>{PnlFiltros, cxGrid2}) {
        w->setVisible(Filtros);
        w->setEnabled(Filtros);
    }
    pnlChave->setVisible(!Filtros);
    pnlChave->setEnabled(!Filtros);
}

void TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::FormShow(QObject* Sender) {
    TF_Consult_Form5::FormShow(Sender);
    const db::DateTime hoje = DataHoraServidor().date();
    EdtDataEmissaoInicial->setDate(paraQDate(hoje - 30));
    EdtDataEmissaoFinal->setDate(paraQDate(hoje));
    const db::Value cliente = ValorConsulta("select codigo_cliente from orbek_mat.nota_saida where sequencial_nota_saida = :n::double precision",
                                      {{"n", db::Value(vSeqeuncialNotaSaida)}});
    EdtEntidade->setText(cliente.isNull() ? QString() : QString::number(static_cast<qint64>(cliente.toDouble())));
    EdtEntidadeExit(EdtEntidade);
    EdtCategora->setText(QStringLiteral("0"));
    LblCategoria->setText(u("<Todas>"));
    mostraFiltros(true);
}

void TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::RBNotaEntradaClick(QObject*) {
    rgTipo->setItemIndex(0);
    mostraFiltros(true);
    EdtCategora->setText(QStringLiteral("0"));
    LblCategoria->setText(u("<Todas>"));
    blocalizaClick(nullptr);
}

void TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::RBNotaSaidaClick(QObject*) {
    rgTipo->setItemIndex(1);
    mostraFiltros(true);
    EdtCategora->setText(QStringLiteral("0"));
    LblCategoria->setText(u("<Todas>"));
    blocalizaClick(nullptr);
}

void TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::rdbTerceiroClick(QObject*) {
    rgTipo->setItemIndex(2);
    mostraFiltros(false);
}

void TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::EdtCategoraExit(QObject*) {
    const QString t = EdtCategora->Text().trimmed();
    if (t.isEmpty() || t == QStringLiteral("0")) {
        EdtCategora->setText(QStringLiteral("0"));
        LblCategoria->setText(u("<Todas>"));
        return;
    }
    const std::optional<double> codigo = codigoFiltro(t);
    if (!codigo) {
        LblCategoria->clear();
        return;
    }
    const db::Value nome =
        tipoDocumento() == 0
            ? ValorConsulta("select descricao from orbek_mat.categoria_nota_entrada where sequencial_categoria_entrada = :c::double precision",
                      {{"c", db::Value(*codigo)}})
            : ValorConsulta("select descricao from orbek_ven.categoria_pedido where sequencial_categoria_pedido = :c::double precision",
                      {{"c", db::Value(*codigo)}});
    LblCategoria->setText(QString::fromStdString(nome.toString()));
}

void TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::BCategoriaClick(QObject*) {
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = ui::create<TF_PesquisaGlobal5>(nullptr);
    const std::string sql =
        tipoDocumento() == 0
            ? "select /*PRG#4487*/ c.sequencial_categoria_entrada \"Código\", c.descricao \"Descrição\""
              "  from orbek_mat.categoria_nota_entrada c where upper(c.descricao) like :WordSearch order by 1"
            : "select /*PRG#4487*/ c.sequencial_categoria_pedido \"Código\", c.descricao \"Descrição\""
              "  from orbek_ven.categoria_pedido c where upper(c.descricao) like :WordSearch order by 1";
    const db::Value v = F_PesquisaGlobal5->Open(sql, 1, 2, 3, pgWordSearch);
    if (v.isNull()) return;
    EdtCategora->setText(QString::fromStdString(v.toString()));
    EdtCategoraExit(EdtCategora);
}

void TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::EdtEntidadeExit(QObject*) {
    const std::optional<double> codigo = codigoFiltro(EdtEntidade->Text());
    if (!codigo) {
        LblEntidade->clear();
        return;
    }
    LblEntidade->setText(QString::fromStdString(
        ValorConsulta("select nome from orbek_ven.entidade where codigo_entidade = :c::double precision order by id_entidade limit 1",
                {{"c", db::Value(*codigo)}})
            .toString()));
}

void TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::BEntidadeClick(QObject*) {
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = ui::create<TF_PesquisaGlobal5>(nullptr);
    const db::Value v = F_PesquisaGlobal5->Open(
        "select /*PRG#4487*/ e.codigo_entidade \"Código\", e.nome \"Razão Social\" from orbek_ven.entidade e"
        " where (exists (select 1 from orbek_fin.cliente c where c.id_entidade = e.id_entidade)"
        "        or exists (select 1 from orbek_fin.fornecedor f where f.id_entidade = e.id_entidade))"
        "   and upper(e.nome) like :WordSearch order by e.nome",
        1, 2, 3, pgWordSearch);
    if (v.isNull()) return;
    EdtEntidade->setText(QString::fromStdString(v.toString()));
    EdtEntidadeExit(EdtEntidade);
}

void TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::blocalizaClick(QObject*) {
    // The filters are checked here, so a wrong code gets its message instead of a conversion error.
    const QString categoria = EdtCategora->Text().trimmed();
    const std::optional<double> codCategoria = categoria.isEmpty() ? std::optional<double>(0) : codigoFiltro(categoria);
    const std::optional<double> codEntidade = codigoFiltro(EdtEntidade->Text());
    const int tipo = tipoDocumento();
    if (tipo != 2 && !codCategoria) {
        EdtCategora->setFocus();
        throw Refusal("Categoria inválida! Informe o código da categoria (somente números) ou 0 para todas.",
                      Refusal::Kind::Warning);
    }
    if (tipo != 2 && !codEntidade) {
        EdtEntidade->setFocus();
        throw Refusal("Entidade inválida! Informe o código da entidade (somente números).", Refusal::Kind::Warning);
    }
    Q_Documentos.Close();
    Q_Documentos.ParamByName("codigo_entidade").setAsFloat(codEntidade.value_or(0));
    Q_Documentos.ParamByName("categoria").setAsFloat(codCategoria.value_or(0));
    Q_Documentos.ParamByName("tipo_documento").setAsInteger(tipo);
    Q_Documentos.ParamByName("data_inicial").setAsDateTime(deQDate(EdtDataEmissaoInicial->Date()));
    Q_Documentos.ParamByName("data_final").setAsDateTime(deQDate(EdtDataEmissaoFinal->Date()));
    Q_Documentos.ParamByName("nota").setAsFloat(vSeqeuncialNotaSaida);
    Q_Documentos.Open();
}

void TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::MarcaLinha(bool Marcado) {
    Q_Documentos.Edit();
    Q_Documentos["MARCADO"].setAsFloat(Marcado ? 1 : 0);
    Q_Documentos.Post();
}

void TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::bConfirmarClick(QObject*) {
    const bool terceiro = tipoDocumento() == 2;
    const std::string chave = edtChaveAcesso->Text().toStdString();
    // The key is checked before anything is written.
    if (terceiro) {
        if (edtChaveAcesso->Text().trimmed().isEmpty())
            throw Refusal("Informe uma chave de acesso para Confirmar a Inserção de Documentos Referenciados",
                          Refusal::Kind::Warning);
        if (chave.size() != 44 || !soDigitos(chave))
            throw Refusal("Chave de Acesso deve possuir 44 dígitos", Refusal::Kind::Warning);
        std::string erros;
        ValidaChaveAcesso(chave, 0, {}, db::DateTime(), 0, 0, 0, {}, erros);
        if (!erros.empty())
            throw Refusal("Chave de Acesso inválida: o dígito verificador não confere! Verifique!", Refusal::Kind::Warning);
    }
    db::Database& base = *Q_Documentos.database();
    int inseridos = 0;
    try {
        db::EmTransacao(base, "documentos_referenciados", [&] {
            if (!terceiro && Q_Documentos.Active()) {
                Q_Documentos.First();
                while (!Q_Documentos.Eof()) {
                    if (Q_Documentos["MARCADO"].asFloat() == 1) {
                        insere(base, vSeqeuncialNotaSaida, Q_Documentos["ID_NOTA_FISCAL"].value(), db::Value());
                        ++inseridos;
                    }
                    Q_Documentos.Next();
                }
            }
            if (terceiro) {
                insere(base, vSeqeuncialNotaSaida, db::Value(), db::Value(chave));
                ++inseridos;
            }
            if (inseridos == 0)
                throw Refusal("Selecione ao menos um documento para Confirmar a Inserção de Documentos Referenciados",
                              Refusal::Kind::Warning);
        });
    } catch (const Refusal&) {
        throw;
    } catch (const std::exception& e) {
        throw Refusal(std::string("Problemas ao Inserir Documentos Referenciados\r") + e.what(), Refusal::Kind::Error);
    }
    Close();
}

} // namespace orbek
