/*
 * Gathers the data for generating freight from a loading list and its notes, and passes it to a
 * database procedure. FormShow picks the mode from the company's parameters: manual, where the
 * user enters price, nature and weight, or automatic, where weight, value and carrier come from
 * the orders. The look-ups (Pesquisa...) write a code into a field and then call the matching exit
 * (Saida...), so descriptions are fetched in one place. SpeedButton1Click checks the carrier,
 * hands over the note keys through an IN-list, calls the procedure and shows the freight list. Key
 * 0 of that IN-list is for orders, key 1 for notes.
 */
#include "invoicing/freight/u_gerar_frete.h"

#include "forms/u_pesquisa_global.h"
#include "forms/u_pesquisa_global2.h"
#include "frame/u_orbek.h"
#include "frame/u_orbek_clausula_in.h"
#include "invoicing/freight/u_fretes_ctrc_lista.h"
#include "platform/db/array_literal.h"
#include "platform/db/errors.h"
#include "platform/db/transacao.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/messages.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>

#include <algorithm>

namespace orbek {

namespace {

QString txFrete(const char* t) { return QString::fromUtf8(t); }

// The default empty Formato leaves the control's own display format alone. Names go through
// fromLatin1 because they are plain ASCII.
ui::NumberEdit* numero(QWidget* Pai, const char* Nome, int Decimais, const char* Formato = "") {
    auto* e = new ui::NumberEdit(Pai, QString::fromLatin1(Nome));
    e->setDecimals(Decimais);
    if (*Formato) e->setDisplayFormat(QString::fromLatin1(Formato));
    return e;
}

// Makes the "..." button beside a code field; its click is connected later in the constructor.
// Dica can hold accents, so it is decoded as UTF-8.
ui::SpeedButton* lupa(QWidget* Pai, const char* Nome, const char* Dica) {
    auto* b = new ui::SpeedButton(Pai, QString::fromLatin1(Nome), QStringLiteral("..."), txFrete(Dica));
    return b;
}

// The codes 1 to 3 also appear in the CASE of SqlPesquisaPreco and in the item order of
// rgTipoFrete, so a new type has to be added in all three places. Comparing doubles with == is
// exact for small whole numbers like these. Any other code gives an empty name.
const char* nomeTipoFrete(double Tipo) {
    if (Tipo == 1) return "CARNE";
    if (Tipo == 2) return "FARINHA";
    if (Tipo == 3) return "SEBO";
    return "";
}

} // namespace

// Builds and connects the controls without reading data; the queries start in FormShow. The notes
// are taken by value and moved, so the form keeps its own list.
TF_GerarFrete::TF_GerarFrete(QWidget* Owner, db::Database& Banco, double SequencialRomaneio, std::string FreteRomaneio,
                             std::vector<NotaGerarFrete> Notas)
    : TF_Single_Form(Owner), banco_(Banco), romaneio_(SequencialRomaneio), freteRomaneio_(std::move(FreteRomaneio)),
      notas_(std::move(Notas)) {
    setObjectName(QStringLiteral("F_GerarFrete"));
    setCaption(txFrete("Gerar Frete"));
    // The last note decides the company: with notes of companies 1, 1 and 2 it is 2. The
    // parameters, prices and sender are later looked up for it.
    if (!notas_.empty()) EmpresaNota = notas_.back().Empresa;

    GroupBox1 = new ui::GroupBox(this, QStringLiteral("GroupBox1"), txFrete("Remetente"));
    {
        auto* g = new QGridLayout(GroupBox1);
        NumEdit1 = numero(GroupBox1, "NumEdit1", 0);
        b_Entidade_Remetente = lupa(GroupBox1, "b_Entidade_Remetente", "Pesquisa Entidade");
        lbNomeRemetente = new ui::Label(GroupBox1, QStringLiteral("lbNomeRemetente"));
        lbUfRemetente = new ui::Label(GroupBox1, QStringLiteral("lbUfRemetente"));
        g->addWidget(new QLabel(txFrete("Entidade"), GroupBox1), 0, 0);
        g->addWidget(NumEdit1, 0, 1);
        g->addWidget(b_Entidade_Remetente, 0, 2);
        g->addWidget(lbNomeRemetente, 0, 3);
        g->addWidget(new QLabel(txFrete("UF"), GroupBox1), 0, 4);
        g->addWidget(lbUfRemetente, 0, 5);
        g->setColumnStretch(3, 1);
    }
    formLayout()->addWidget(GroupBox1);

    // FormShow shows either this group or gbAutomatico. The hidden controls still count: in
    // automatic mode SpeedButton1Click sends weight, value and carrier from NumEdit4, NumEdit5,
    // NumEdit6 and Edit1, which sit in here.
    gbManual = new ui::GroupBox(this, QStringLiteral("gbManual"));
    {
        auto* g = new QGridLayout(gbManual);
        NumEdit2 = numero(gbManual, "NumEdit2", 0);
        B_Cidade_Destino = lupa(gbManual, "B_Cidade_Destino", "Pesquisa Preço Frete");
        lbDescricaoPreco = new ui::Label(gbManual, QStringLiteral("lbDescricaoPreco"));
        lbTipoFrete = new ui::Label(gbManual, QStringLiteral("lbTipoFrete"));
        NumEdit6 = numero(gbManual, "NumEdit6", 2, ",0.00");
        NumEdit3 = numero(gbManual, "NumEdit3", 0);
        B_NaturezaCarga = lupa(gbManual, "B_NaturezaCarga", "Pesquisa Natureza Carga");
        lbNatureza = new ui::Label(gbManual, QStringLiteral("lbNatureza"));
        NumEdit4 = numero(gbManual, "NumEdit4", 3, ",0.000");
        // A total filled in by FormShow. NumEdit5 starts with the same weight but can be changed,
        // and both are sent to the procedure.
        NumEdit4->setReadOnly(true);
        NumEdit7 = numero(gbManual, "NumEdit7", 3, ",0.000");
        NumEdit7->setReadOnly(true);
        NumEdit5 = numero(gbManual, "NumEdit5", 3, ",0.000");
        Edit1 = new ui::Edit(gbManual, QStringLiteral("Edit1"));
        b_transportadora = lupa(gbManual, "b_transportadora", "Pesquisa Transportadora");
        lbTransportadora = new ui::Label(gbManual, QStringLiteral("lbTransportadora"));
        rgQuemPaga = new ui::RadioGroup(gbManual, QStringLiteral("rgQuemPaga"));
        // The order matters: the index itself is sent, 0 for "Pago" and 1 for "A Pagar".
        rgQuemPaga->setItems({txFrete("Pago"), txFrete("A Pagar")});
        rgQuemPaga->setColumns(2);
        // Counts the grid rows, so a new row can be put in between without renumbering those
        // below.
        int r = 0;
        g->addWidget(new QLabel(txFrete("Preço Frete"), gbManual), r, 0);
        g->addWidget(NumEdit2, r, 1);
        g->addWidget(B_Cidade_Destino, r, 2);
        g->addWidget(lbDescricaoPreco, r, 3);
        g->addWidget(new QLabel(txFrete("Tipo Frete"), gbManual), r, 4);
        g->addWidget(lbTipoFrete, r, 5);
        ++r;
        g->addWidget(new QLabel(txFrete("Valor / Tonelada"), gbManual), r, 0);
        g->addWidget(NumEdit6, r, 1);
        ++r;
        g->addWidget(new QLabel(txFrete("Natureza Carga"), gbManual), r, 0);
        g->addWidget(NumEdit3, r, 1);
        g->addWidget(B_NaturezaCarga, r, 2);
        g->addWidget(lbNatureza, r, 3, 1, 3);
        ++r;
        g->addWidget(new QLabel(txFrete("Peso Notas"), gbManual), r, 0);
        g->addWidget(NumEdit4, r, 1);
        g->addWidget(new QLabel(txFrete("Qtde Itens"), gbManual), r, 4);
        g->addWidget(NumEdit7, r, 5);
        ++r;
        g->addWidget(new QLabel(txFrete("Considerar Peso"), gbManual), r, 0);
        g->addWidget(NumEdit5, r, 1);
        ++r;
        g->addWidget(new QLabel(txFrete("Transportadora"), gbManual), r, 0);
        g->addWidget(Edit1, r, 1);
        g->addWidget(b_transportadora, r, 2);
        g->addWidget(lbTransportadora, r, 3, 1, 3);
        ++r;
        g->addWidget(rgQuemPaga, r, 0, 1, 6);
        g->setColumnStretch(3, 1);
    }
    formLayout()->addWidget(gbManual);

    gbAutomatico = new ui::GroupBox(this, QStringLiteral("gbAutomatico"));
    {
        auto* g = new QGridLayout(gbAutomatico);
        rgTipoFrete = new ui::RadioGroup(gbAutomatico, QStringLiteral("rgTipoFrete"), txFrete("Tipo Frete"));
        // The position gives the type code: index 0 to 2 is sent as 1 to 3, so reordering the
        // items would change what is generated.
        rgTipoFrete->setItems({txFrete("Carne"), txFrete("Farinha"), txFrete("Sebo")});
        rgTipoFrete->setColumns(3);
        NumEdit9 = numero(gbAutomatico, "NumEdit9", 0);
        SpeedButton4 = lupa(gbAutomatico, "SpeedButton4", "Pesquisa Natureza Carga");
        lbNaturezaAutomatica = new ui::Label(gbAutomatico, QStringLiteral("lbNaturezaAutomatica"));
        g->addWidget(rgTipoFrete, 0, 0, 1, 4);
        g->addWidget(new QLabel(txFrete("Natureza Carga"), gbAutomatico), 1, 0);
        g->addWidget(NumEdit9, 1, 1);
        g->addWidget(SpeedButton4, 1, 2);
        g->addWidget(lbNaturezaAutomatica, 1, 3);
        g->setColumnStretch(3, 1);
    }
    formLayout()->addWidget(gbAutomatico);

    auto* obs = new ui::GroupBox(this, QStringLiteral("gbObservacao"), txFrete("Observação"));
    {
        auto* g = new QVBoxLayout(obs);
        Memo1 = new ui::Memo(obs, QStringLiteral("Memo1"));
        Memo1->setMaxLength(200);
        Memo1->setMaximumHeight(90);
        g->addWidget(Memo1);
    }
    formLayout()->addWidget(obs);

    B_InsereObservacao = ToolBar1->addButton(QStringLiteral("B_InsereObservacao"), txFrete("Observação Padrão"),
                                             txFrete("Insere Observação Padrão (F8)"));
    SpeedButton2 = ToolBar1->addButton(QStringLiteral("SpeedButton2"), txFrete("Observação Transporte"),
                                       txFrete("Insere Observação de Transporte"));
    SpeedButton1 = ToolBar1->addButton(QStringLiteral("SpeedButton1"), txFrete("Gerar Frete"), txFrete("Gerar Frete"));
    resize(720, 536);

    // Turns a method without arguments into a click handler inside ui::guarded, so a Refusal
    // thrown by the method ends there. The pointer f is captured by value because it has to last
    // until the click.
    const auto guarda = [this](auto f) { return [this, f](QObject*) { ui::guarded(this, [&] { (this->*f)(); }); }; };
    SpeedButton1->OnClick = guarda(&TF_GerarFrete::SpeedButton1Click);
    SpeedButton2->OnClick = guarda(&TF_GerarFrete::SpeedButton2Click);
    B_InsereObservacao->OnClick = guarda(&TF_GerarFrete::B_InsereObservacaoClick);
    b_Entidade_Remetente->OnClick = guarda(&TF_GerarFrete::PesquisaRemetente);
    B_Cidade_Destino->OnClick = guarda(&TF_GerarFrete::PesquisaPreco);
    b_transportadora->OnClick = guarda(&TF_GerarFrete::PesquisaTransportadora);
    // PesquisaNatureza takes the field and its label, which guarda cannot pass on, so its two
    // buttons have their own lambdas.
    B_NaturezaCarga->OnClick = [this](QObject*) { ui::guarded(this, [&] { PesquisaNatureza(NumEdit3, lbNatureza); }); };
    SpeedButton4->OnClick = [this](QObject*) {
        ui::guarded(this, [&] { PesquisaNatureza(NumEdit9, lbNaturezaAutomatica); });
    };
    // Exits: a refusal keeps the focus in the field.
    NumEdit1->OnExit = [this](QObject*) { SaidaRemetente(); };
    // The exits are called without ui::guarded here, so a Refusal from SaidaPreco or
    // SaidaTransportadora reaches the control that raised the exit.
    NumEdit2->OnExit = [this](QObject*) { SaidaPreco(); };
    NumEdit3->OnExit = [this](QObject*) { SaidaNatureza(NumEdit3, lbNatureza); };
    NumEdit9->OnExit = [this](QObject*) { SaidaNatureza(NumEdit9, lbNaturezaAutomatica); };
    Edit1->OnExit = [this](QObject*) { SaidaTransportadora(); };
}

// F3 opens the look-up of the field with the focus and F8 inserts the standard note while the
// focus is in Memo1. F3 is used up even when no field matches; keys not handled here go to the
// base form.
void TF_GerarFrete::keyPressEvent(QKeyEvent* Evento) {
    QWidget* f = focusWidget();
    if (Evento->key() == Qt::Key_F3) {
        ui::guarded(this, [&] {
            if (f == NumEdit1) PesquisaRemetente();
            else if (f == NumEdit2) PesquisaPreco();
            else if (f == NumEdit3) PesquisaNatureza(NumEdit3, lbNatureza);
            else if (f == NumEdit9) PesquisaNatureza(NumEdit9, lbNaturezaAutomatica);
            else if (f == Edit1) PesquisaTransportadora();
        });
        return;
    }
    if (Evento->key() == Qt::Key_F8 && f == Memo1) {
        ui::guarded(this, [&] { B_InsereObservacaoClick(); });
        return;
    }
    TF_Single_Form::keyPressEvent(Evento);
}

// Returns the first field of the first row, or an empty Value when there is no row. It suits
// queries with a single answer, as further rows and columns are ignored.
db::Value TF_GerarFrete::valor(const std::string& Sql, const ParametrosConsulta& Parametros) const {
    db::Query q(banco_);
    AbreConsulta(q, Sql, Parametros);
    return q.IsEmpty() ? db::Value() : q.Fields(0).value();
}

// Key 0 must be filled before this runs. pedidos keeps the listed orders that have a note on this
// loading list, tara works out packaging weight per item, linhas gives one row per lot or one per
// item without lots, and por_pedido adds them up. An item without lots weighing 100, with 10 units
// and a tare of 0.5, counts as 105, or 100 when it is "CCO". Two orders of 1000 and 500.5 each
// carry the total 1500.5 on their row.
std::string TF_GerarFrete::SqlFretePedidoAutomatico() {
    // Per order of the loading list under IN-list key 0: its gross weight (boxes: weight plus the
    // lot's tare, or the package's; items without boxes: weight plus the package's tare per unit
    // invoiced; "CCO" products no tare) and its freight value; the totals over every order on
    // each row.
    return "with pedidos as (\n"
           "  select p.sequencial_pedido, p.codigo_cliente, p.sequencial_transportadora, coalesce(p.valor_frete, 0) as valor_frete\n"
           "    from orbek_ven.pedido p\n"
           "   where p.sequencial_pedido in (select numero from orbek.clausula_in where chave = 0)\n"
           "     and exists (select 1 from orbek_mat.nota_saida n where n.sequencial_pedido = p.sequencial_pedido\n"
           "                    and n.sequencial_romaneio = :ROMANEIO::double precision)),\n"
           "tara as (\n"
           "  select ip.id_item_pedido, ip.sequencial_pedido, coalesce(pr.classificacao, '') = 'CCO' as sem_tara,\n"
           "         coalesce(em.embalagem_individual, 0) * coalesce(em.embalagens_por_unidade, 0)\n"
           "           + coalesce(em.peso_embalagem, 0) + coalesce(em.tara_producao, 0) as tara_embalagem,\n"
           "         coalesce(ip.quantidade_liquida, 0) as quantidade_peso, coalesce(ip.quantidade_faturada, 0) as quantidade_faturar\n"
           "    from orbek_ven.item_pedido ip\n"
           "    left join orbek_ven.produto pr on pr.sequencial_produto = ip.sequencial_produto\n"
           "    left join orbek_ven.embalagem em on em.id_embalagem = ip.id_embalagem\n"
           "   where ip.sequencial_pedido in (select sequencial_pedido from pedidos)),\n"
           "linhas as (\n"
           "  select t.sequencial_pedido,\n"
           "         coalesce(l.peso, 0) + case when t.sem_tara then 0\n"
           "                                    when coalesce(l.tara_total, 0) <> 0 then l.tara_total\n"
           "                                    else t.tara_embalagem end as peso\n"
           "    from orbek_ven.item_pedido_lote ipl\n"
           "    join tara t on t.id_item_pedido = ipl.id_item_pedido\n"
           "    left join orbek_pcp.lote_entrada l on l.id_lote_entrada = ipl.id_lote_entrada\n"
           "  union all\n"
           "  select t.sequencial_pedido,\n"
           "         t.quantidade_peso + case when t.sem_tara then 0 else t.tara_embalagem * t.quantidade_faturar end\n"
           "    from tara t\n"
           "   where not exists (select 1 from orbek_ven.item_pedido_lote ipl where ipl.id_item_pedido = t.id_item_pedido)),\n"
           "por_pedido as (\n"
           "  select p.sequencial_transportadora, p.sequencial_pedido, p.codigo_cliente, ci.nome as cidade_cliente, ci.uf as uf_cliente,\n"
           "         coalesce((select sum(x.peso) from linhas x where x.sequencial_pedido = p.sequencial_pedido), 0) as peso_bruto,\n"
           "         p.valor_frete\n"
           "    from pedidos p\n"
           "    left join orbek_fin.cliente cl on cl.codigo_cliente = p.codigo_cliente\n"
           "    left join orbek_fin.cep ce on ce.cep = cl.cep\n"
           "    left join orbek_fin.cidade ci on ci.codigo_cidade = ce.codigo_cidade)\n"
           "select x.*, round((sum(x.peso_bruto) over ())::numeric, 3)::double precision as peso_bruto_total,\n"
           "       round((sum(x.valor_frete) over ())::numeric, 2)::double precision as valor_frete_total\n"
           "  from por_pedido x\n"
           " order by x.sequencial_pedido";
}

// Offers only entities of a type set up for the database user of the session. That user name is
// put in upper case, so USERNAME has to be stored that way to match. EXISTS keeps an entity with
// several matching types to one row.
std::string TF_GerarFrete::SqlPesquisaRemetente() {
    return "SELECT E.ID_ENTIDADE AS \"Entidade\", E.NOME AS \"Razão Social\", E.FANTASIA AS \"Fantasia\","
           " E.CPF_CNPJ AS \"CPF / CNPJ\" FROM ORBEK_VEN.ENTIDADE E"
           " WHERE EXISTS (SELECT 1 FROM ORBEK_VEN.RELACIONAMENTO_ENTIDADE R"
           " JOIN ORBEK_VEN.ITEM_SETUP_ENTIDADE I ON I.ID_TIPO_ENTIDADE = R.ID_TIPO_ENTIDADE"
           " JOIN ORBEK_VEN.SETUP_ENTIDADE S ON S.ID_SETUP_ENTIDADE = I.ID_SETUP_ENTIDADE"
           " WHERE R.ID_ENTIDADE = E.ID_ENTIDADE AND S.USERNAME = UPPER(SESSION_USER))"
           " ORDER BY E.NOME";
}

// Prices belong to a company, so the caller has to supply EMPRESA. The CASE uses the same words as
// nomeTipoFrete.
std::string TF_GerarFrete::SqlPesquisaPreco() {
    return "SELECT P.ID_PRECO_FRETE AS \"Código\", P.COMPLEMENTO_CIDADE AS \"Descrição\","
           " (CASE P.TIPO_FRETE WHEN 1 THEN 'CARNE' WHEN 2 THEN 'FARINHA' WHEN 3 THEN 'SEBO' ELSE '' END)::varchar"
           " AS \"Tipo Frete\" FROM ORBEK_PEC.PRECO_FRETE P WHERE P.CODIGO_EMPRESA = :EMPRESA"
           " ORDER BY P.COMPLEMENTO_CIDADE, P.TIPO_FRETE";
}

// The COALESCE makes a null SITUACAO count as 'A'. Without it the comparison with 'I' would give
// null and drop those rows.
std::string TF_GerarFrete::SqlPesquisaNatureza() {
    return "SELECT N.ID_NATUREZA_CARGA AS \"Código\", N.DESCRICAO AS \"Descrição\" FROM ORBEK_PEC.NATUREZA_CARGA N"
           " WHERE COALESCE(N.SITUACAO, 'A') <> 'I' ORDER BY N.ID_NATUREZA_CARGA";
}

// Lists only the carriers that SpeedButton2Click accepts; others can still be typed by code.
// WORDSEARCH is compared with the name in upper case. The code is the second column, which
// PesquisaTransportadora relies on through ResultField.
std::string TF_GerarFrete::SqlPesquisaTransportadora() {
    return "SELECT T.RAZAO_SOCIAL AS \"Razão Social\", T.SEQUENCIAL_TRANSPORTADORA AS \"Código\""
           " FROM ORBEK_VEN.TRANSPORTADORA T WHERE T.ACEITA_OBS_SUBCONTRATO = 1"
           " AND UPPER(T.RAZAO_SOCIAL) LIKE :WORDSEARCH ORDER BY T.RAZAO_SOCIAL";
}

void TF_GerarFrete::ajustaAltura() {
    // The hidden group gives up its height: the form takes the height of what it shows.
    const int largura = width();
    // Makes the layout recalculate at once; straight after setVisible the size hint could still
    // include the group just hidden.
    if (QLayout* l = layout()) l->activate();
    resize(largura, sizeHint().height());
}

// The mode is read first, because it decides where the weights come from and which group is shown.
// The whole block is guarded, so after an exception the steps that follow are left out and their
// fields stay unfilled.
void TF_GerarFrete::FormShow(QObject* Sender) {
    TF_Single_Form::FormShow(Sender);
    ui::guarded(this, [&] {
        // Any value other than 0 switches the automatic mode on; a null parameter counts as 0.
        Automatico = valor("select coalesce(calcula_frete_automatico, 0) from orbek_ven.parametros where codigo_empresa = :EMPRESA::double precision",
                           {{"EMPRESA", db::Value(EmpresaNota)}})
                         .toDouble() != 0;
        // In manual mode this group is hidden, and the first item set here is what
        // SpeedButton1Click then sends, as 1.
        rgTipoFrete->setItemIndex(0);
        // The notes' weights and item quantities: cancelled and denied notes add nothing.
        double peso = 0, quantidade = 0;
        // Note keys select the item weights below; order numbers feed the automatic query.
        std::vector<db::Value> chaves, pedidos;
        for (const NotaGerarFrete& n : notas_) {
            chaves.emplace_back(n.Sequencial);
            pedidos.emplace_back(n.Pedido);
        }
        // Without notes the query is left out and both totals stay 0.
        if (!chaves.empty()) {
            db::Query q(banco_);
            // A note with a null situation is counted: the coalesce turns it into a blank, whereas
            // null compared with 'C' and 'R' would drop the row.
            AbreConsulta(q,
                         "select coalesce(sum(i.peso), 0) as peso, coalesce(sum(i.quantidade), 0) as quantidade"
                         " from orbek_ven.item_saida_produto i"
                         " join orbek_mat.nota_saida n on n.sequencial_nota_saida = i.sequencial_nota_saida"
                         " where n.sequencial_nota_saida = any(:NOTAS::double precision[])"
                         " and coalesce(n.situacao, ' ') not in ('C', 'R')",
                         {{"NOTAS", db::Value(db::LiteralArray(chaves))}});
            peso = q["PESO"].asFloat();
            quantidade = q["QUANTIDADE"].asFloat();
        }
        NumEdit7->setValue(quantidade);
        if (Automatico) {
            // The query finds its orders through key 0, so the list is filled and read in one
            // transaction. Clearing comes first, as keys left from earlier use could bring in
            // other orders of the same loading list.
            db::EmTransacao(banco_, "gerar_frete_automatico", [&] {
                LimpaClausulaIn(0, banco_);
                InsereClausulaIn(0, pedidos, banco_);
                db::Query q(banco_);
                AbreConsulta(q, SqlFretePedidoAutomatico(), {{"ROMANEIO", db::Value(romaneio_)}});
                // The totals are the same on each row, so the first one is enough. The carrier is
                // taken from it as well, which means from the lowest order number; carriers of the
                // other orders are not looked at.
                if (!q.IsEmpty()) {
                    NumEdit4->setValue(q["PESO_BRUTO_TOTAL"].asFloat());
                    NumEdit5->setValue(q["PESO_BRUTO_TOTAL"].asFloat());
                    // In this mode NumEdit6 holds the total freight value of the orders. In manual
                    // mode it holds the value from the chosen price.
                    NumEdit6->setValue(q["VALOR_FRETE_TOTAL"].asFloat());
                    Edit1->setText(q["SEQUENCIAL_TRANSPORTADORA"].isNull()
                                       ? QString()
                                       : QString::fromStdString(q["SEQUENCIAL_TRANSPORTADORA"].asString()));
                }
            });
            // Called by hand because the code was set by the form and not typed; this loads the
            // carrier's name and AceitaObsSubcontrato.
            SaidaTransportadora();
            gbManual->setVisible(false);
            gbAutomatico->setVisible(true);
            ajustaAltura();
        } else {
            // Manual mode starts both weights from the note items: NumEdit4 keeps the sum,
            // NumEdit5 is the one the user may change.
            NumEdit4->setValue(peso);
            NumEdit5->setValue(peso);
            gbManual->setVisible(true);
            gbAutomatico->setVisible(false);
            ajustaAltura();
        }
        // Only "E" preselects "Pago"; any other value gives "A Pagar". The user can still change
        // it.
        rgQuemPaga->setItemIndex(freteRomaneio_ == "E" ? 0 : 1);
        // The entity of the company's CNPJ is the sender, locked.
        const db::Value remetente = valor(
            "select en.id_entidade from orbek_fis.empresa e join orbek_ven.entidade en"
            " on regexp_replace(coalesce(en.cpf_cnpj, ''), '[^0-9]', '', 'g') = regexp_replace(coalesce(e.cgc, ''), '[^0-9]', '', 'g')"
            " where e.codigo_empresa = :EMPRESA::double precision"
            " and regexp_replace(coalesce(e.cgc, ''), '[^0-9]', '', 'g') <> ''"
            " order by en.id_entidade limit 1",
            {{"EMPRESA", db::Value(EmpresaNota)}});
        // The search above compares digits only, so a CNPJ with dots and slash matches the same
        // one without them. A company without digits is left out, since it would match entities
        // without a CNPJ. Of several matches the lowest id is taken, and without one the field
        // stays open for the user.
        if (!remetente.isNull()) {
            NumEdit1->setValue(remetente.toDouble());
            SaidaRemetente();
            NumEdit1->setEnabled(false);
            b_Entidade_Remetente->setEnabled(false);
        }
    });
}

// The labels are emptied first, so code 0 or an unknown code does not leave the previous name
// standing. The state comes from the entity's customer with the lowest code. As that is a
// subquery, an entity without a customer still shows its name.
void TF_GerarFrete::SaidaRemetente() {
    const double id = NumEdit1->asFloat();
    lbNomeRemetente->setText(QString());
    lbUfRemetente->setText(QString());
    if (id == 0) return;
    db::Query q(banco_);
    AbreConsulta(q,
                 "select e.nome, (select ci.uf from orbek_fin.cliente cl join orbek_fin.cep ce on ce.cep = cl.cep"
                 " join orbek_fin.cidade ci on ci.codigo_cidade = ce.codigo_cidade where cl.id_entidade = e.id_entidade"
                 " order by cl.codigo_cliente limit 1) as uf from orbek_ven.entidade e"
                 " where e.id_entidade = :ID::double precision",
                 {{"ID", db::Value(id)}});
    if (q.IsEmpty()) return;
    lbNomeRemetente->setText(QString::fromStdString(q["NOME"].asString()));
    lbUfRemetente->setText(QString::fromStdString(q["UF"].asString()));
}

// Looks up the price code within the company and fills in description, type and value. Code 0
// means no price chosen and is accepted.
void TF_GerarFrete::SaidaPreco() {
    const double id = NumEdit2->asFloat();
    if (id == 0) {
        lbDescricaoPreco->setText(QString());
        lbTipoFrete->setText(QString());
        // Empties the field instead of showing 0, as there is no price to take a value from.
        NumEdit6->setValue(std::nullopt);
        return;
    }
    db::Query q(banco_);
    AbreConsulta(q,
                 "select complemento_cidade, tipo_frete, valor_frete from orbek_pec.preco_frete"
                 " where id_preco_frete = :ID::double precision and codigo_empresa = :EMPRESA::double precision"
                 " and coalesce(complemento_cidade, '') <> ''",
                 {{"ID", db::Value(id)}, {"EMPRESA", db::Value(EmpresaNota)}});
    // A price of another company, or one without a city text, also counts as not found. The focus
    // is moved before the throw because nothing after it runs.
    if (q.IsEmpty()) {
        NumEdit2->setFocus();
        throw Refusal("Código preço frete inválido!", Refusal::Kind::Error);
    }
    lbDescricaoPreco->setText(QString::fromStdString(q["COMPLEMENTO_CIDADE"].asString()));
    lbTipoFrete->setText(txFrete(nomeTipoFrete(q["TIPO_FRETE"].asFloat())));
    // Replaces whatever value was typed before. The field stays editable, so a different value has
    // to be entered after the price code.
    NumEdit6->setValue(q["VALOR_FRETE"].asFloat());
}

// Serves both nature fields, NumEdit3 in manual and NumEdit9 in automatic mode. Code 0 empties the
// label without a query.
void TF_GerarFrete::SaidaNatureza(ui::NumberEdit* Campo, ui::Label* Descricao) {
    const double id = Campo->asFloat();
    Descricao->setText(id == 0 ? QString()
                               : QString::fromStdString(
                                     valor("select descricao from orbek_pec.natureza_carga"
                                           " where id_natureza_carga = :ID::double precision",
                                           {{"ID", db::Value(id)}})
                                         .toString()));
}

// An empty field and "0" both mean no carrier and return 0, leaving it to the caller whether that
// is allowed. " 42 " gives 42, while "abc", "1.5" and "-3" are refused.
double TF_GerarFrete::transportadoraDigitada() const {
    const QString t = Edit1->Text().trimmed();
    if (t.isEmpty() || t == QStringLiteral("0")) return 0;
    bool ok = false;
    const qlonglong n = t.toLongLong(&ok);
    if (!ok || n <= 0) throw Refusal("O código da Transportadora deve ser um número inteiro.", Refusal::Kind::Warning);
    return static_cast<double>(n);
}

// Name, permission and label are reset before the code is read, so a refused or unknown code does
// not keep the permission of the previous carrier. An unknown code is not refused here; it leaves
// AceitaObsSubcontrato at 0, and SpeedButton2Click then adds no text.
void TF_GerarFrete::SaidaTransportadora() {
    NomeTransportadora.clear();
    AceitaObsSubcontrato = 0;
    lbTransportadora->setText(QString());
    const double id = transportadoraDigitada();
    if (id == 0) return;
    db::Query q(banco_);
    AbreConsulta(q,
                 "select razao_social, coalesce(aceita_obs_subcontrato, 0) as aceita from orbek_ven.transportadora"
                 " where sequencial_transportadora = :ID::double precision",
                 {{"ID", db::Value(id)}});
    if (q.IsEmpty()) return;
    NomeTransportadora = q["RAZAO_SOCIAL"].asString();
    AceitaObsSubcontrato = q["ACEITA"].asFloat();
    lbTransportadora->setText(QString::fromStdString(NomeTransportadora));
}

void TF_GerarFrete::PesquisaRemetente() {
    // Once FormShow has locked the sender, the look-up leaves it alone, whichever way it is
    // called.
    if (!NumEdit1->isEnabled()) return;
    // The window is a shared global without a parent, made by whichever look-up needs it first and
    // then reused.
    if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = ui::create<TF_PesquisaGlobal2>(nullptr);
    const db::Value v = F_PesquisaGlobal2->Open(SqlPesquisaRemetente(), 1, 2, 1, pgSingle);
    // Without a choice the field and its labels stay as they were.
    if (v.isNullOrEmpty()) return;
    NumEdit1->setValue(v.toDouble());
    SaidaRemetente();
}

void TF_GerarFrete::PesquisaPreco() {
    if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = ui::create<TF_PesquisaGlobal2>(nullptr);
    const db::Value v = F_PesquisaGlobal2->Open(SqlPesquisaPreco(), 1, 2, 1, pgSingle, {{"EMPRESA", db::Value(EmpresaNota)}});
    if (v.isNullOrEmpty()) return;
    NumEdit2->setValue(v.toDouble());
    // Setting the value does not bring the description along; the exit loads it, together with
    // type and value per tonne.
    SaidaPreco();
}

// Campo and Descricao have to be the matching pair, or the description would appear beside the
// other nature field.
void TF_GerarFrete::PesquisaNatureza(ui::NumberEdit* Campo, ui::Label* Descricao) {
    if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = ui::create<TF_PesquisaGlobal2>(nullptr);
    const db::Value v = F_PesquisaGlobal2->Open(SqlPesquisaNatureza(), 1, 2, 1, pgSingle);
    if (v.isNullOrEmpty()) return;
    Campo->setValue(v.toDouble());
    SaidaNatureza(Campo, Descricao);
}

void TF_GerarFrete::PesquisaTransportadora() {
    if (!F_PesquisaGlobal) F_PesquisaGlobal = ui::create<TF_PesquisaGlobal>(nullptr);
    // This search window is shared too, so its query is closed before the text changes, and
    // ResultField and WordSearch are set on each call instead of relying on what an earlier
    // look-up left.
    F_PesquisaGlobal->Query.Close();
    F_PesquisaGlobal->Query.SQL().setText(SqlPesquisaTransportadora());
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    const db::Value v = F_PesquisaGlobal->Open();
    if (v.isNullOrEmpty()) return;
    Edit1->setText(QString::fromStdString(v.toString()));
    SaidaTransportadora();
}

// Replaces the whole memo, whereas SpeedButton2Click adds to it. Standard text first and transport
// text second keeps both; the other order loses the transport text.
void TF_GerarFrete::B_InsereObservacaoClick() {
    const db::Value o =
        valor("select observacao_ctrc from orbek_ven.parametros where codigo_empresa = :EMPRESA::double precision",
              {{"EMPRESA", db::Value(EmpresaNota)}});
    if (o.isNullOrEmpty()) throw Refusal("Observação não cadastrada", Refusal::Kind::Error);
    Memo1->setText(QString::fromStdString(o.toString()));
}

// Adds a sentence naming the carrier and the vehicle of the loading list. It uses
// NomeTransportadora and AceitaObsSubcontrato as the last SaidaTransportadora left them, so that
// exit must have run for the code now in Edit1.
void TF_GerarFrete::SpeedButton2Click() {
    if (transportadoraDigitada() == 0) {
        Edit1->setFocus();
        throw Refusal(kInformeTransportadora, Refusal::Kind::Warning);
    }
    if (AceitaObsSubcontrato == 0) {
        Edit1->setFocus();
        throw Refusal("Observação não permitida para esta Transportadora! ", Refusal::Kind::Information);
    }
    db::Query q(banco_);
    AbreConsulta(q,
                 "select marca_veiculo, placa_veiculo, uf_placa from orbek_ven.romaneio"
                 " where sequencial_romaneio = :ROMANEIO::double precision",
                 {{"ROMANEIO", db::Value(romaneio_)}});
    // When the loading list has no row, brand, plate and state are empty and the sentence is
    // written without them.
    const auto col = [&](const char* c) { return q.IsEmpty() ? QString() : QString::fromStdString(q[c].asString()); };
    Memo1->setText(Memo1->Text() + QStringLiteral("TRANSPORTE SUBCONTRATADO COM ") + QString::fromStdString(NomeTransportadora) +
                   QStringLiteral(", PROPRIETARIA DO VEICULO MARCA ") + col("MARCA_VEICULO") + QStringLiteral(", PLACA ") +
                   col("PLACA_VEICULO") + QStringLiteral(", UF ") + col("UF_PLACA"));
}

// Sends the collected values to the procedure in one transaction, then shows the freight list. An
// exception on the way skips the list and the closing, so the form stays open with its values.
void TF_GerarFrete::SpeedButton1Click() {
    // The carrier first: nothing runs without it.
    const double transportadora = transportadoraDigitada();
    if (transportadora == 0) {
        Edit1->setFocus();
        throw Refusal(kInformeTransportadora, Refusal::Kind::Warning);
    }
    std::vector<db::Value> chaves;
    for (const NotaGerarFrete& n : notas_) chaves.emplace_back(n.Sequencial);
    // The nature is read from the group on screen.
    const ui::NumberEdit* natureza = Automatico ? NumEdit9 : NumEdit3;
    // The notes are not among the arguments of the call; they are handed over under key 1, which
    // therefore has to be cleared and filled first, in the same transaction.
    db::EmTransacao(banco_, "gerar_frete", [&] {
        LimpaClausulaIn(1, banco_);
        InsereClausulaIn(1, chaves, banco_);
        // The arguments go by position, so their order has to match the procedure. Automatic mode
        // sends 0 as the price code. std::max turns a negative index into the first item: for the
        // type, -1 gives 0 + 1 = 1, and index 2 gives 3.
        banco_.execute("call pkg_frete_ctrc.gerar_frete($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11)",
                       {db::Value(romaneio_), db::Value(NumEdit1->asFloat()), db::Value(Automatico ? 0.0 : NumEdit2->asFloat()),
                        db::Value(natureza->asFloat()), db::Value(static_cast<double>(std::max(0, rgQuemPaga->ItemIndex()))),
                        db::Value(Memo1->Text().toStdString()), db::Value(transportadora), db::Value(NumEdit5->asFloat()),
                        db::Value(NumEdit6->asFloat()), db::Value(NumEdit4->asFloat()),
                        db::Value(static_cast<double>(std::max(0, rgTipoFrete->ItemIndex()) + 1))});
    });
    // A caller that sets AbreFretes decides how the list is shown; without it the list opens here
    // as a modal window.
    if (AbreFretes) {
        AbreFretes();
    } else {
        auto* lista = ui::create<TF_Fretes_CTRC_Lista>(this);
        // Frees the list window when the block ends, also when ShowModal throws.
        struct Libera {
            TF_Fretes_CTRC_Lista* l;
            ~Libera() { l->Free(); }
        } libera{lista};
        lista->ShowModal();
    }
    // Comes last because the list window created above is owned by this form, which has to stay
    // until that window is done.
    Close();
}

} // namespace orbek
