// The item form's values: its value edits and their triggers, the reading of the row, the note and
// the form's state into the value engine and back, the manual bases, the exempted ICMS, the DIFAL
// and the single-phase fuel taxation with their reads of the registers.
#include "forms/controles_ficha.h"
#include "frame/rotinas.h"
#include "frame/u_orbek.h"
#include "frame/u_orbek_checks.h"
#include "outgoing/campos_nota.h"
#include "outgoing/u_nota_avulsa_detalhe_item.h"
#include "platform/db/errors.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace orbek {

namespace {

using ui::u;

// The CST's last two characters ("015" -> "15").
std::string finalCst(const std::string& Cst) {
    // Trimming comes first because the two characters are counted from the end, so a padded code
    // would otherwise yield a blank. A code shorter than two characters comes back whole.
    const std::string c = campos_nota::apara(Cst);
    return c.size() >= 2 ? c.substr(c.size() - 2) : c;
}

// Tells whether the code ends in one of the four single-phase endings, whatever the leading origin
// digit: "061" and "61" both give "61" and pass, "060" gives "60" and fails. It looks at the code
// alone. LeValores and HabilitaCamposMonofasica also ask CSTMonofasica before they treat the item
// as single-phase.
bool codigoMonofasico(const std::string& Cst) {
    const std::string f = finalCst(Cst);
    return f == "02" || f == "15" || f == "53" || f == "61";
}

// A data set without the column is skipped silently, so the callers can write to rows whose query
// does not bring every field.
void defineNumero(db::DataSet& d, const char* Campo, double Valor) {
    if (db::Field* f = d.FindField(Campo)) f->setAsFloat(Valor);
}

// A grid of captioned edits appended to a page's vertical layout.
QGridLayout* grade(ui::TabSheet* Pagina) {
    // A page that already has its vertical layout keeps it, and the new grid goes below whatever
    // is there. A page without one gets it here, so callers don't depend on how the page was
    // built. Adding the grid to that layout hands over its ownership, and the stretch after it
    // keeps the rows at the top when the page grows.
    auto* v = qobject_cast<QVBoxLayout*>(Pagina->layout());
    if (!v) v = new QVBoxLayout(Pagina);
    auto* g = new QGridLayout;
    v->addLayout(g);
    v->addStretch();
    return g;
}

// The box stores 1 or 0 in its column, and LeValores later takes any nonzero value as a manual
// base. Whether the neighbouring base edit accepts typing is decided apart from this, by the click
// handler set in ligaGatilhos.
ui::DBCheckBox* caixaManual(QWidget* Pai, const char* Nome, const char* Campo) {
    auto* c = new ui::DBCheckBox(Pai, QString::fromLatin1(Nome), u("Base Manual"));
    c->ValueChecked = db::Value(1.0);
    c->ValueUnchecked = db::Value(0.0);
    c->setDataField(QString::fromLatin1(Campo));
    return c;
}

// The ST modality radio: 1 the base from the price list, 3 not.
ui::DBRadioGroup* radioModalidadeSt(QWidget* Pai, const char* Nome) {
    // Captions and stored values are two parallel lists matched by position: the first caption
    // stores "1" and the second "3". Adding or reordering one list without the other would store
    // the wrong modality. Two groups use this function, on the ST page and on its complement page,
    // both bound to the same column.
    auto* r = new ui::DBRadioGroup(Pai, QString::fromLatin1(Nome), {});
    r->setItems({u("Pauta"), u("Outra")});
    r->setValues({QStringLiteral("1"), QStringLiteral("3")});
    r->setColumns(2);
    r->setDataField(QStringLiteral("MODALIDADE_ICMS_ST"));
    return r;
}

// Enabled edits in the window colour, disabled ones greyed.
void habilita(ui::DBNumberEdit* e, bool Sim) {
    // Enabled state and colour are set together, so code that switches an edit with setEnabled
    // alone leaves the colour of the former state behind.
    e->setEnabled(Sim);
    e->setColor(Sim ? QColor(Qt::white) : QColor(0xF0, 0xF0, 0xF0));
}

} // namespace

// Builds the edits page by page and must run before ligaGatilhos, which dereferences the members
// filled here. Several columns have more than one edit: BASE_CALCULO_ICMS is bound on the ICMS,
// IVA and ICMS complement pages, and ICMS likewise. Such edits share one row field, so a
// calculation that writes the field serves all of them, but each edit needs its own trigger.
void TF_Nota_Avulsa_Detalhe_Item::criaValores() {
    const char* taxa = "##0.0000";
    {
        QGridLayout* g = grade(tsICMS);
        // The running row of the page's grid. It is handed to neLinha for each line and then used
        // directly when a whole panel is placed, so panels and lines must be added in the order
        // they are to appear.
        int l = 0;
        DBEdit_Icms = neValor(tsICMS, "DBEdit_Icms", "ICMS", taxa);
        DBEdit_Reducao = neValor(tsICMS, "DBEdit_Reducao", "REDUCAO_BASE_ICMS", taxa);
        DBEdit_Diferido = neValor(tsICMS, "DBEdit_Diferido", "ICMS_DIFERIDO", ",0.00");
        neLinha(g, l, tsICMS, "Alíquota / Redução / Diferido %", {DBEdit_Icms, DBEdit_Reducao, DBEdit_Diferido});
        base_icms_manual = caixaManual(tsICMS, "base_icms_manual", "BASE_ICMS_MANUAL");
        DBEdit_BaseIcms = neValor(tsICMS, "DBEdit_BaseIcms", "BASE_CALCULO_ICMS", ",0.00");
        DBEdit_ValorIcms = neValor(tsICMS, "DBEdit_ValorIcms", "VALOR_ICMS_NFE", ",0.00");
        neLinha(g, l, tsICMS, "Base Cálculo / Valor Imposto", {base_icms_manual, DBEdit_BaseIcms, DBEdit_ValorIcms});
        DBEdit_AliquotaDesoneracao = neValor(tsICMS, "DBEdit_AliquotaDesoneracao", "ALIQUOTA_DESONERACAO", ",0.00");
        DBEdit_ValorDesoneracao = neValor(tsICMS, "DBEdit_ValorDesoneracao", "VALOR_DESONERACAO", ",0.00");
        neLinha(g, l, tsICMS, "Desoneração % / Valor", {DBEdit_AliquotaDesoneracao, DBEdit_ValorDesoneracao});
        // The panel has its own grid and row counter, which lets the two lines of single-phase
        // amounts be shown or hidden as one. Its hidden state is also read as data:
        // passoMonofasico, LeValores and the rate and deferral triggers test it to decide whether
        // the single-phase calculation applies.
        PanelMonofasico = new ui::Panel(tsICMS, QStringLiteral("PanelMonofasico"));
        auto* pm = new QGridLayout(PanelMonofasico);
        int m = 0;
        DBEdit_QbcMonoReten = neValor(PanelMonofasico, "DBEdit_QbcMonoReten", "QBCMONORETEN", ",0.00");
        DBEdit_AdRemIcmsReten = neValor(PanelMonofasico, "DBEdit_AdRemIcmsReten", "ADREMICMSRETEN", ",0.0000");
        DBEdit_VIcmsMonoReten = neValor(PanelMonofasico, "DBEdit_VIcmsMonoReten", "VICMSMONORETEN", ",0.00");
        neLinha(pm, m, PanelMonofasico, "ICMS sujeito a Retenção",
                {DBEdit_QbcMonoReten, DBEdit_AdRemIcmsReten, DBEdit_VIcmsMonoReten});
        DBEdit_QbcMonoRet = neValor(PanelMonofasico, "DBEdit_QbcMonoRet", "QBCMONORET", ",0.00");
        DBEdit_AdRemIcmsRet = neValor(PanelMonofasico, "DBEdit_AdRemIcmsRet", "ADREMICMSRET", ",0.0000");
        DBEdit_VIcmsMonoRet = neValor(PanelMonofasico, "DBEdit_VIcmsMonoRet", "VICMSMONORET", ",0.00");
        neLinha(pm, m, PanelMonofasico, "ICMS Retido Anteriormente", {DBEdit_QbcMonoRet, DBEdit_AdRemIcmsRet, DBEdit_VIcmsMonoRet});
        g->addWidget(PanelMonofasico, l++, 0, 1, 4);
        // Hidden explicitly, so isHidden() answers true until ExibeTributacaoMonofasica shows the
        // panel for a single-phase product. Without this the tests on isHidden() would take the
        // panel as shown from the start.
        PanelMonofasico->setVisible(false);
    }
    {
        QGridLayout* g = grade(tsIPI);
        int l = 0;
        DBEdit_Ipi = neValor(tsIPI, "DBEdit_Ipi", "IPI", "##0.00");
        DBEdit_IpiValor = neValor(tsIPI, "DBEdit_IpiValor", "IPI_VALOR", ",0.00");
        neLinha(g, l, tsIPI, "Alíquota / Valor IPI", {DBEdit_Ipi, DBEdit_IpiValor});
    }
    {
        QGridLayout* g = grade(tsPIS);
        int l = 0;
        base_pis_manual = caixaManual(tsPIS, "base_pis_manual", "BASE_PIS_MANUAL");
        DBEdit_BasePis = neValor(tsPIS, "DBEdit_BasePis", "BASE_CALCULO_PIS", ",0.00");
        DBEdit_AliquotaPis = neValor(tsPIS, "DBEdit_AliquotaPis", "ALIQUOTA_PERCENTUAL_PIS", ",0.0000");
        DBEdit_ValorPis = neValor(tsPIS, "DBEdit_ValorPis", "VALOR_PIS_NFE", ",0.00");
        neLinha(g, l, tsPIS, "PIS: Base / Alíquota / Valor", {base_pis_manual, DBEdit_BasePis, DBEdit_AliquotaPis, DBEdit_ValorPis});
        base_cofins_manual = caixaManual(tsPIS, "base_cofins_manual", "BASE_COFINS_MANUAL");
        DBEdit_BaseCofins = neValor(tsPIS, "DBEdit_BaseCofins", "BASE_CALCULO_COFINS", ",0.00");
        DBEdit_AliquotaCofins = neValor(tsPIS, "DBEdit_AliquotaCofins", "ALIQUOTA_PERCENTUAL_COFINS", ",0.0000");
        DBEdit_ValorCofins = neValor(tsPIS, "DBEdit_ValorCofins", "VALOR_COFINS_NFE", ",0.00");
        neLinha(g, l, tsPIS, "COFINS: Base / Alíquota / Valor",
                {base_cofins_manual, DBEdit_BaseCofins, DBEdit_AliquotaCofins, DBEdit_ValorCofins});
    }
    {
        // This page is found by its object name, not through a member, so renaming "tsOutros"
        // where the page is created would make the lookup return null. The same holds for
        // "tsICMSST" below.
        ui::TabSheet* outros = PageControlImpostos->findChild<ui::TabSheet*>(QStringLiteral("tsOutros"));
        QGridLayout* g = grade(outros);
        int l = 0;
        DBEdit_Inss = neValor(outros, "DBEdit_Inss", "INSS", "##0.00");
        DBEdit_Irrf = neValor(outros, "DBEdit_Irrf", "IRRF", "##0.00");
        DBEdit_Iss = neValor(outros, "DBEdit_Iss", "ISS", "##0.00");
        neLinha(g, l, outros, "INSS / IRRF / ISS %", {DBEdit_Inss, DBEdit_Irrf, DBEdit_Iss});
    }
    {
        ui::TabSheet* st = PageControlImpostos->findChild<ui::TabSheet*>(QStringLiteral("tsICMSST"));
        QGridLayout* g = grade(st);
        int l = 0;
        // The ST with credit: the modality, base, reduction, rate and value.
        GB_AproveitamentoCredito = new ui::GroupBox(st, QStringLiteral("GB_AproveitamentoCredito"), u("Aproveitamento de Crédito"));
        auto* ga = new QGridLayout(GB_AproveitamentoCredito);
        int la = 0;
        // Kept in its own member because the complement page has a second radio on the same
        // column.
        RG_ModalidadeSt = radioModalidadeSt(GB_AproveitamentoCredito, "RG_ModalidadeSt");
        neLinha(ga, la, GB_AproveitamentoCredito, "Modalidade", {RG_ModalidadeSt});
        DBEdit_BaseSt = neValor(GB_AproveitamentoCredito, "DBEdit_BaseSt", "BASE_CALCULO_ICMS_ST", ",0.00");
        DBEdit_ReducaoStPadrao = neValor(GB_AproveitamentoCredito, "DBEdit_ReducaoStPadrao", "REDUCAO_BASE_ICMS_ST", ",0.0000");
        DBEdit_AliquotaSt = neValor(GB_AproveitamentoCredito, "DBEdit_AliquotaSt", "ALIQUOTA_ICMS_ST", ",0.00");
        DBEdit_ValorSt = neValor(GB_AproveitamentoCredito, "DBEdit_ValorSt", "VALOR_ICMS_ST", ",0.00");
        neLinha(ga, la, GB_AproveitamentoCredito, "Base / Redução / Alíquota / Valor ICMS ST",
                {DBEdit_BaseSt, DBEdit_ReducaoStPadrao, DBEdit_AliquotaSt, DBEdit_ValorSt});
        g->addWidget(GB_AproveitamentoCredito, l++, 0, 1, 2);
        // The ST retained before: its format, base, reduction, rate and value.
        GB_SemAproveitamentoCredito =
            new ui::GroupBox(st, QStringLiteral("GB_SemAproveitamentoCredito"), u("Sem Aproveitamento de Crédito"));
        auto* gs = new QGridLayout(GB_SemAproveitamentoCredito);
        int ls = 0;
        // The union puts an empty choice ahead of the registered formats, so the user can set the
        // field back to null. Its constant 0 in the third column sorts it before the others, which
        // carry 1, and these then follow by code. The casts give the null and the empty text a
        // definite type for the union.
        Q_ICMSST.SQL().setText("select null::varchar codigo, ''::varchar descricao, 0 ordem"
                               " union all select codigo, descricao, 1 from orbek_fis.vw_formato_icms_st_retido"
                               " order by 3, 1");
        // The list source sits between the query and the combo: the combo looks up CODIGO, shows
        // DESCRICAO and stores the chosen code in FORMATO_ICMS_ST_RETIDO of the item row.
        DS_ICMSST.setDataSet(&Q_ICMSST);
        CB_FormatoStRetido = new ui::DBLookupComboBox(GB_SemAproveitamentoCredito, QStringLiteral("CB_FormatoStRetido"));
        CB_FormatoStRetido->setDataField(QStringLiteral("FORMATO_ICMS_ST_RETIDO"));
        CB_FormatoStRetido->setListSource(&DS_ICMSST);
        CB_FormatoStRetido->setKeyField(QStringLiteral("CODIGO"));
        CB_FormatoStRetido->setListField(QStringLiteral("DESCRICAO"));
        neLinha(gs, ls, GB_SemAproveitamentoCredito, "Formato", {CB_FormatoStRetido});
        DBEdit_BaseStRetido = neValor(GB_SemAproveitamentoCredito, "DBEdit_BaseStRetido", "BASE_CALCULO_ICMS_ST_RETIDO", ",0.00");
        DBEdit_ReducaoStRetido =
            neValor(GB_SemAproveitamentoCredito, "DBEdit_ReducaoStRetido", "ALIQUOTA_RED_ICMS_ST_RETIDO", ",0.0000");
        DBEdit_AliquotaStRetido = neValor(GB_SemAproveitamentoCredito, "DBEdit_AliquotaStRetido", "ALIQUOTA_ICMS_ST_RETIDO", ",0.00");
        DBEdit_ValorStRetido = neValor(GB_SemAproveitamentoCredito, "DBEdit_ValorStRetido", "VALOR_ICMS_ST_RETIDO", ",0.00");
        neLinha(gs, ls, GB_SemAproveitamentoCredito, "Base / Redução / Alíquota / Valor ICMS ST Retido",
                {DBEdit_BaseStRetido, DBEdit_ReducaoStRetido, DBEdit_AliquotaStRetido, DBEdit_ValorStRetido});
        g->addWidget(GB_SemAproveitamentoCredito, l++, 0, 1, 2);
        QGridLayout* c = grade(tsICMSSTComplemento);
        int k = 0;
        // These three write the same ST columns as the credit group on the ST page. LeValores does
        // not read them and GravaValores does not write them, so what is typed here stays as typed
        // when the engine runs.
        DBEdit_BaseStComplemento = neValor(tsICMSSTComplemento, "DBEdit_BaseStComplemento", "BASE_CALCULO_ICMS_ST", ",0.00");
        DBEdit_AliquotaStComplemento =
            neValor(tsICMSSTComplemento, "DBEdit_AliquotaStComplemento", "ALIQUOTA_ICMS_ST", ",0.00");
        DBEdit_ValorStComplemento = neValor(tsICMSSTComplemento, "DBEdit_ValorStComplemento", "VALOR_ICMS_ST", ",0.00");
        neLinha(c, k, tsICMSSTComplemento, "Base / Alíquota / Valor ICMS ST",
                {DBEdit_BaseStComplemento, DBEdit_AliquotaStComplemento, DBEdit_ValorStComplemento});
        RG_ModalidadeStComplemento = radioModalidadeSt(tsICMSSTComplemento, "RG_ModalidadeStComplemento");
        neLinha(c, k, tsICMSSTComplemento, "Modalidade", {RG_ModalidadeStComplemento});
        QGridLayout* v = grade(tsIVA);
        int n = 0;
        DBEdit_AliquotaIva = neValor(tsIVA, "DBEdit_AliquotaIva", "ICMS", taxa);
        DBEdit_BaseIva = neValor(tsIVA, "DBEdit_BaseIva", "BASE_CALCULO_ICMS", ",0.00");
        DBEdit_ValorIva = neValor(tsIVA, "DBEdit_ValorIva", "VALOR_ICMS_NFE", ",0.00");
        neLinha(v, n, tsIVA, "Alíquota / Base / Valor IVA", {DBEdit_AliquotaIva, DBEdit_BaseIva, DBEdit_ValorIva});
    }
    {
        QGridLayout* g = grade(tsDIFAL);
        int l = 0;
        DBEdit_BaseDifal = neValor(tsDIFAL, "DBEdit_BaseDifal", "BASE_CALCULO_ICMS_UF_DESTINO", ",0.00");
        DBEdit_AliqInternaDifal = neValor(tsDIFAL, "DBEdit_AliqInternaDifal", "ALIQ_ICMS_INTERNA_UF_DESTINO", ",0.00");
        neLinha(g, l, tsDIFAL, "Base / Alíquota Interna UF Destino", {DBEdit_BaseDifal, DBEdit_AliqInternaDifal});
        // These three percentages get no trigger in ligaGatilhos and need no member. What is typed
        // reaches the calculation through the row, when LeValores reads it at the next
        // recomputation or when the button is pressed.
        auto* part = neValor(tsDIFAL, "DBEdit_PartilhaDifal", "PERCENTUAL_ICMS_INTER_PART", ",0.00");
        auto* red = neValor(tsDIFAL, "DBEdit_ReducaoDifal", "ALIQ_INT_REDUCAO_DEST_DIFAL", ",0.00");
        auto* fcp = neValor(tsDIFAL, "DBEdit_PercentualPobreza", "PERCENTUAL_COMBATE_POBREZA", ",0.00");
        neLinha(g, l, tsDIFAL, "Partilha / Redução / Combate à Pobreza %", {part, red, fcp});
        DBEdit_ValorDifalDestino = neValor(tsDIFAL, "DBEdit_ValorDifalDestino", "VALOR_ICMS_INTER_UF_DESTINO", ",0.00");
        DBEdit_ValorDifalRemetente = neValor(tsDIFAL, "DBEdit_ValorDifalRemetente", "VALOR_ICMS_INTER_UF_REM", ",0.00");
        DBEdit_ValorPobreza = neValor(tsDIFAL, "DBEdit_ValorPobreza", "VALOR_COMBATE_POBREZA", ",0.00");
        neLinha(g, l, tsDIFAL, "Valor Destino / Remetente / Combate à Pobreza",
                {DBEdit_ValorDifalDestino, DBEdit_ValorDifalRemetente, DBEdit_ValorPobreza});
        // Takes the next free row of the grid and the second column, below the amounts it fills.
        btnCalcularDifal = new ui::Button(tsDIFAL, QStringLiteral("btnCalcularDifal"), u("Calcular"));
        g->addWidget(btnCalcularDifal, l++, 1);
    }
    {
        QGridLayout* g = grade(tsICMSComplemento);
        int l = 0;
        DBEdit_ReducaoComplemento = neValor(tsICMSComplemento, "DBEdit_ReducaoComplemento", "REDUCAO_BASE_ICMS", taxa);
        DBEdit_IcmsComplemento = neValor(tsICMSComplemento, "DBEdit_IcmsComplemento", "ICMS", taxa);
        base_icms_manual_complemento = caixaManual(tsICMSComplemento, "base_icms_manual_complemento", "BASE_ICMS_MANUAL");
        DBEdit_BaseIcmsComplemento = neValor(tsICMSComplemento, "DBEdit_BaseIcmsComplemento", "BASE_CALCULO_ICMS", ",0.00");
        neLinha(g, l, tsICMSComplemento, "Alíquota / Redução / Base Cálculo",
                {DBEdit_IcmsComplemento, DBEdit_ReducaoComplemento, base_icms_manual_complemento, DBEdit_BaseIcmsComplemento});
        DBEdit_AliquotaDesoneracaoComplemento =
            neValor(tsICMSComplemento, "DBEdit_AliquotaDesoneracaoComplemento", "ALIQUOTA_DESONERACAO", ",0.00");
        DBEdit_ValorDesoneracaoComplemento =
            neValor(tsICMSComplemento, "DBEdit_ValorDesoneracaoComplemento", "VALOR_DESONERACAO", ",0.00");
        neLinha(g, l, tsICMSComplemento, "Desoneração % / Valor",
                {DBEdit_AliquotaDesoneracaoComplemento, DBEdit_ValorDesoneracaoComplemento});
    }
    // The complement pages of PIS and COFINS: the manual box, the base and the rate.
    auto baseAliquota = [](ui::TabSheet* Pagina, const char* Caixa, const char* Manual, const char* Base,
                           const char* CampoBase, const char* Aliquota, const char* CampoAliquota, ui::DBCheckBox*& C,
                           ui::DBNumberEdit*& B, ui::DBNumberEdit*& A) {
        new QVBoxLayout(Pagina);
        QGridLayout* g = grade(Pagina);
        int l = 0;
        // C, B and A are references to the form's pointers, so these assignments fill the members
        // the caller named. Taken by value they would leave the members unset, and ligaGatilhos
        // would then use them.
        C = caixaManual(Pagina, Caixa, Manual);
        B = neValor(Pagina, Base, CampoBase, ",0.00");
        A = neValor(Pagina, Aliquota, CampoAliquota, ",0.0000");
        neLinha(g, l, Pagina, "Base / Alíquota", {C, B, A});
    };
    baseAliquota(tsPISComplemento, "base_pis_manual_complemento", "BASE_PIS_MANUAL", "DBEdit_BasePisComplemento",
                 "BASE_CALCULO_PIS", "DBEdit_AliquotaPisComplemento", "ALIQUOTA_PERCENTUAL_PIS",
                 base_pis_manual_complemento, DBEdit_BasePisComplemento, DBEdit_AliquotaPisComplemento);
    baseAliquota(tsCOFINS, "base_cofins_manual_complemento", "BASE_COFINS_MANUAL", "DBEdit_BaseCofinsComplemento",
                 "BASE_CALCULO_COFINS", "DBEdit_AliquotaCofinsComplemento", "ALIQUOTA_PERCENTUAL_COFINS",
                 base_cofins_manual_complemento, DBEdit_BaseCofinsComplemento, DBEdit_AliquotaCofinsComplemento);
    {
        new QVBoxLayout(tsDIFALComplemento);
        QGridLayout* g = grade(tsDIFALComplemento);
        btnCalcularDifalComplemento = new ui::Button(tsDIFALComplemento, QStringLiteral("btnCalcularDifalComplemento"), u("Calcular"));
        g->addWidget(btnCalcularDifalComplemento, 0, 0);
    }
    {
        new QVBoxLayout(TabSheetNFSE);
        QGridLayout* g = grade(TabSheetNFSE);
        int l = 0;
        // The ISS base and value are results of CalculaISS. Both stay disabled and have no member,
        // while the rate between them can be typed and starts that calculation when it is left.
        auto* base = neValor(TabSheetNFSE, "DBEdit_BaseIss", "BASE_CALCULO_ISS", ",0.00");
        DBEdit_IssNfse = neValor(TabSheetNFSE, "DBEdit_IssNfse", "ISS", "##0.00");
        auto* valor = neValor(TabSheetNFSE, "DBEdit_ValorIss", "VALOR_ISS", ",0.00");
        base->setEnabled(false);
        valor->setEnabled(false);
        neLinha(g, l, TabSheetNFSE, "Base / Alíquota / Valor ISS", {base, DBEdit_IssNfse, valor});
    }
    // Computed amounts are shown, not typed.
    for (ui::DBNumberEdit* e : {DBEdit_ValorIcms, DBEdit_ValorPis, DBEdit_ValorCofins, DBEdit_QbcMonoReten,
                                DBEdit_VIcmsMonoReten, DBEdit_QbcMonoRet, DBEdit_VIcmsMonoRet})
        habilita(e, false);
}

// ---- Triggers ----

void TF_Nota_Avulsa_Detalhe_Item::ligaGatilhos() {
    // The common recomputation. Outside editing it does nothing, so moving through the fields of a
    // row that is merely being looked at leaves its values alone.
    auto recalcula = [this] {
        if (editando()) Recalcula(item());
    };
    // Used by edits whose values the user types freely on a complementary note. There the
    // whole-row recomputation is held back so that it doesn't overwrite them.
    auto naoComplementar = [this, recalcula](QObject*) {
        if (v_nota_complementar == 0) recalcula();
    };
    // The value on entering is kept so that LeValores can compare it with the one on leaving and
    // set MudouQuantidade. Weight and unit price follow the same pattern.
    DBEdit2->OnEnter = [this](QObject*) { old_quantidade = campos_nota::numero(item(), "QUANTIDADE"); };
    DBEdit2->OnExit = [this, recalcula](QObject*) {
        // The new quantity must be taken before the recomputation, because LeValores compares it
        // with the old one while building the record. Taken afterwards, the engine would be told
        // that nothing changed.
        new_quantidade = campos_nota::numero(item(), "QUANTIDADE");
        recalcula();
        if (editando()) CalculaISS();
        // Called last since the exemption is worked out from the totals just stored. It needs no
        // guard here, because it returns by itself when the row is not being edited.
        CalculaValorDesoneracao();
    };
    DBEdit_Peso->OnEnter = [this](QObject*) { old_peso = campos_nota::numero(item(), "PESO"); };
    DBEdit_Peso->OnExit = [this, recalcula](QObject*) {
        // As with the quantity, the new weight is recorded ahead of the recomputation that reads
        // it. The ISS is not recomputed separately on this path.
        new_peso = campos_nota::numero(item(), "PESO");
        recalcula();
        CalculaValorDesoneracao();
    };
    DBEdit_Unitario->OnEnter = [this](QObject*) { old_unitario = campos_nota::numero(item(), "VALOR_UNITARIO"); };
    DBEdit_Unitario->OnExit = [this](QObject*) {
        new_unitario = campos_nota::numero(item(), "VALOR_UNITARIO");
        // A typed unit price goes through Valor_Total, which derives the total from it, and not
        // through the general recomputation. Leaving the total edit does the reverse with
        // Valor_Unitario. ISS and exemption follow in both cases, since they read the stored
        // result.
        if (editando()) {
            Valor_Total();
            CalculaISS();
            CalculaValorDesoneracao();
        }
        // With neither quantity nor weight the total can't be derived from the unit price, so the
        // total edit is opened for typing. The total's own exit opens the unit price edit under
        // the same condition.
        if (campos_nota::numero(item(), "QUANTIDADE") == 0 && campos_nota::numero(item(), "PESO") == 0) DBEdit_Total->setEnabled(true);
    };
    DBEdit_Total->OnExit = [this](QObject*) {
        if (editando()) {
            Valor_Unitario();
            CalculaISS();
            CalculaValorDesoneracao();
        }
        if (campos_nota::numero(item(), "QUANTIDADE") == 0 && campos_nota::numero(item(), "PESO") == 0) DBEdit_Unitario->setEnabled(true);
    };
    // A discount typed last decides the other one; a negative one is ignored.
    auto desconto = [this, recalcula](const char* Campo, const char* Outro, const char* Tipo) {
        // Campo, Outro and Tipo are captured as pointers, which is sound here because the calls
        // pass string literals, and those live as long as the program. A temporary string's buffer
        // would be gone by the time the edit is left.
        return [this, recalcula, Campo, Outro, Tipo](QObject*) {
            if (!MainTable) return;
            const double v = campos_nota::numero(item(), Campo);
            if (v < 0) return;
            // campoDesconto must be set before recalcula: LeValores copies it into the record, and
            // it tells the engine which of the two discounts was typed. A negative entry returned
            // above, so it also leaves the earlier choice standing.
            campoDesconto = Tipo;
            // A discount set to zero clears its counterpart as well. For example, 10 percent on a
            // total of 200 may sit beside a value of 20. When the percentage is typed back to 0,
            // the 20 is zeroed too, before the engine reads the row.
            if (editando() && v == 0) defineNumero(item(), Outro, 0);
            recalcula();
            CalculaValorDesoneracao();
        };
    };
    DBEdit_DescontoPercentual->OnExit = desconto("DESCONTO_PERCENTUAL", "DESCONTO_VALOR", "PERC");
    DBEdit_DescontoValor->OnExit = desconto("DESCONTO_VALOR", "DESCONTO_PERCENTUAL", "VALOR");
    for (ui::DBNumberEdit* e : {DBEdit_BaseIcms, DBEdit_BasePis, DBEdit_BaseCofins, DBEdit_Ipi, DBEdit_AliquotaPis,
                                DBEdit_AliquotaCofins, DBEdit_ReducaoST, DBEdit_AliquotaIva, DBEdit_IcmsComplemento,
                                DBEdit_AliquotaSt, DBEdit_AliquotaStComplemento})
        e->OnExit = naoComplementar;
    // Unlike the edits above, a typed IPI value recomputes the row on complementary notes too.
    DBEdit_IpiValor->OnExit = [recalcula](QObject*) { recalcula(); };
    // On the complement page a changed base affects the exemption and doesn't start the general
    // recomputation, whatever kind the note is.
    DBEdit_BaseIcmsComplemento->OnExit = [this](QObject*) {
        if (editando()) CalculaValorDesoneracao();
    };
    // The complement pages' PIS and COFINS: the value follows its base and rate.
    auto pisCofins = [this, naoComplementar](const char* Base, const char* Aliquota, const char* Valor) {
        return [this, naoComplementar, Base, Aliquota, Valor](QObject* s) {
            // On an ordinary note the engine runs first and the product below is then taken from
            // the base and rate it left in the row. On a complementary note the engine is skipped
            // and this product alone gives the value.
            naoComplementar(s);
            if (!editando()) return;
            db::Query& i = item();
            // A missing base or rate is stored as an explicit zero, so the multiplication yields 0
            // and the row holds no null in the operands.
            if (i[Base].isNull()) i[Base].setAsFloat(0);
            if (i[Aliquota].isNull()) i[Aliquota].setAsFloat(0);
            // The rate is a percentage: a base of 1000.00 at 1.65 gives 16.50. The product is
            // stored without rounding here, unlike the single-phase amounts further down.
            i[Valor].setAsFloat(i[Aliquota].asFloat() * i[Base].asFloat() / 100);
        };
    };
    DBEdit_BasePisComplemento->OnExit = pisCofins("BASE_CALCULO_PIS", "ALIQUOTA_PERCENTUAL_PIS", "VALOR_PIS_NFE");
    DBEdit_AliquotaPisComplemento->OnExit = pisCofins("BASE_CALCULO_PIS", "ALIQUOTA_PERCENTUAL_PIS", "VALOR_PIS_NFE");
    DBEdit_BaseCofinsComplemento->OnExit = pisCofins("BASE_CALCULO_COFINS", "ALIQUOTA_PERCENTUAL_COFINS", "VALOR_COFINS_NFE");
    DBEdit_AliquotaCofinsComplemento->OnExit =
        pisCofins("BASE_CALCULO_COFINS", "ALIQUOTA_PERCENTUAL_COFINS", "VALOR_COFINS_NFE");
    // Reductions: the exempted ICMS follows a changed reduction.
    auto entraReducao = [this](QObject*) {
        // The remembered reduction is never below zero. depoisReducao compares the row with it, so
        // entering and leaving the edit without a change doesn't recompute the exemption.
        const double r = campos_nota::numero(item(), "REDUCAO_BASE_ICMS");
        old_reducao_base_icms = r > 0 ? r : 0;
    };
    auto depoisReducao = [this] {
        const double r = campos_nota::numero(item(), "REDUCAO_BASE_ICMS");
        // On a change the exempted ICMS is worked out first, then the new reduction is remembered,
        // so a second exit with the same figure does nothing. The new figure is read from the row
        // after the exit's recomputation, so a reduction altered by the engine counts as a change
        // as well.
        if (r != old_reducao_base_icms) {
            CalculaICMSDesonerado();
            old_reducao_base_icms = r > 0 ? r : 0;
        }
    };
    DBEdit_Reducao->OnEnter = entraReducao;
    DBEdit_ReducaoComplemento->OnEnter = entraReducao;
    DBEdit_Reducao->OnExit = [naoComplementar, depoisReducao](QObject* s) {
        // The order matters: the exempted ICMS reads base and totals from the row, so the
        // recomputation has to store them first.
        naoComplementar(s);
        depoisReducao();
    };
    DBEdit_ReducaoComplemento->OnExit = [this, recalcula, depoisReducao](QObject*) {
        db::Query& i = item();
        const double total = campos_nota::numero(i, "VALOR_TOTAL");
        // On a complementary note with a total and no manual base, the base is derived right here
        // without the engine. A total of 1000.00 with a reduction of 10 gives 1000.00 - 100.00 =
        // 900.00. The reduced part is rounded, and the base is what remains of the total. A manual
        // base, a zero total or another kind of note takes the general recomputation instead.
        if (v_nota_complementar == 1 && total != 0 && campos_nota::numero(i, "BASE_ICMS_MANUAL") == 0) {
            if (editando())
                i["BASE_CALCULO_ICMS"].setAsFloat(total - RedondaValores(2, campos_nota::numero(i, "REDUCAO_BASE_ICMS") * total / 100));
        } else {
            recalcula();
        }
        // Runs after either branch, so the exemption sees the base that has just been written.
        depoisReducao();
    };
    // Exemption rates.
    for (ui::DBNumberEdit* e : {DBEdit_AliquotaDesoneracao, DBEdit_AliquotaDesoneracaoComplemento}) {
        e->OnEnter = [this](QObject*) {
            const double a = campos_nota::numero(item(), "ALIQUOTA_DESONERACAO");
            old_aliquota_desoneracao = a > 0 ? a : 0;
        };
        e->OnExit = [this](QObject*) {
            // Leaving a rate edit recalculates the exemption even when the rate is unchanged. The
            // rate remembered around it is state kept for other users of old_aliquota_desoneracao
            // and is not compared here.
            if (editando()) CalculaValorDesoneracao();
            const double a = campos_nota::numero(item(), "ALIQUOTA_DESONERACAO");
            old_aliquota_desoneracao = a > 0 ? a : 0;
        };
    }
    // ICMS rate and deferral: the single-phase computation first, else the recomputation.
    auto aliquotaOuDiferido = [this, naoComplementar](bool Aliquota) {
        return [this, naoComplementar, Aliquota](QObject* s) {
            const std::string cst = campos_nota::texto(item(), "CODIGO_SITUACAO_TRIBUTARIA");
            // The flag is refreshed from the row at each exit, because the tax situation may have
            // been changed since the last one. The choice just below depends on it.
            V_CSTTributacaoMonofasica = codigoMonofasico(cst);
            const bool produto = !Aliquota || campos_nota::texto(item(), "TIPO") == "P";
            // isHidden() tells whether the panel itself was hidden. isVisible() would also be
            // false whenever another tab is in front, and the single-phase path would be missed.
            // The rate edit further requires type "P", while the deferral edit accepts any type.
            // When this branch is taken and the row is not being edited, nothing is recomputed.
            if (!PanelMonofasico->isHidden() && V_CSTTributacaoMonofasica && produto) {
                if (editando()) CalculaTributacaoMonofasica();
            } else {
                naoComplementar(s);
            }
        };
    };
    DBEdit_Icms->OnExit = aliquotaOuDiferido(true);
    DBEdit_Diferido->OnExit = aliquotaOuDiferido(false);
    // Ad rem amounts: the retained value follows a changed amount.
    auto adRem = [this](const char* Campo, double* Antigo, double* Estado, const char* Base, const char* Valor) {
        // Builds the enter and exit handlers as a pair around one remembered amount. Antigo and
        // Estado point at members of the form, so the handlers must not outlive it. The enter part
        // stores the amount, with anything not positive held as 0.
        return std::pair<ui::NotifyEvent, ui::NotifyEvent>{
            [this, Campo, Antigo](QObject*) {
                const double v = campos_nota::numero(item(), Campo);
                *Antigo = v > 0 ? v : 0;
            },
            [this, Campo, Antigo, Estado, Base, Valor](QObject*) {
                const double v = campos_nota::numero(item(), Campo);
                // An unchanged amount leaves the stored value alone, so a value adjusted elsewhere
                // survives a mere pass through the edit.
                if (v == *Antigo || !editando()) return;
                // The amount is money per unit of the taxed quantity and not a percentage, so
                // there is no division by 100: 1.2500 on a quantity of 200 gives 250.00.
                item()[Valor].setAsFloat(RedondaValores(2, v * campos_nota::numero(item(), Base)));
                // A positive amount becomes both the remembered one and the form's current ad rem
                // rate. Zero or less resets the remembered one and leaves the form's rate as it
                // was, although the value computed above is already in the row.
                if (v > 0) *Antigo = *Estado = v;
                else *Antigo = 0;
            }};
    };
    auto reten = adRem("ADREMICMSRETEN", &old_adRemICMSReten, &V_AliquotaAdRemICMSRetencao, "QBCMONORETEN", "VICMSMONORETEN");
    DBEdit_AdRemIcmsReten->OnEnter = reten.first;
    DBEdit_AdRemIcmsReten->OnExit = reten.second;
    auto ret = adRem("ADREMICMSRET", &old_adRemICMSRet, &V_AliquotaAdRemICMSRetidoAnteriormente, "QBCMONORET", "VICMSMONORET");
    DBEdit_AdRemIcmsRet->OnEnter = ret.first;
    DBEdit_AdRemIcmsRet->OnExit = ret.second;
    // ISS rate.
    for (ui::DBNumberEdit* e : {DBEdit_Iss, DBEdit_IssNfse})
        e->OnExit = [this](QObject*) {
            if (editando()) CalculaISS();
        };
    // Manual bases: a base edit takes typing only while its box is checked and enabled.
    const std::pair<ui::DBCheckBox*, ui::DBNumberEdit*> manuais[] = {
        {base_icms_manual, DBEdit_BaseIcms},
        {base_pis_manual, DBEdit_BasePis},
        {base_cofins_manual, DBEdit_BaseCofins},
        {base_icms_manual_complemento, DBEdit_BaseIcmsComplemento},
        {base_pis_manual_complemento, DBEdit_BasePisComplemento},
        {base_cofins_manual_complemento, DBEdit_BaseCofinsComplemento}};
    for (const auto& [caixa, base] : manuais) {
        // A structured binding can't be captured by its plain name in C++17, hence the named
        // copies of the two pointers. The handler derives the state from the box each time, which
        // lets HabilitaBaseManual and the page change call it directly without a real click.
        caixa->OnClick = [caixa = caixa, base = base](QObject*) { habilita(base, caixa->isChecked() && caixa->isEnabled()); };
    }
    // The PIS/COFINS page: the manual boxes apply, the values are computed.
    QObject::connect(PageControlImpostos, &QTabWidget::currentChanged, this, [this, manuais](int) {
        // The pairs are captured by copy, since the local array is gone when the tab changes.
        // Leaving this early for other pages keeps a tab change from recomputing the row
        // needlessly.
        if (PageControlImpostos->activePage() != tsPIS) return;
        ui::guarded(this, [&] {
            // Every manual pair is brought in line with its box, those of the other pages
            // included. The recomputation comes last, and only for an ordinary note being edited,
            // so merely opening the page doesn't alter a complementary note.
            for (const auto& [caixa, base] : manuais)
                if (caixa->OnClick) caixa->OnClick(caixa);
            habilita(DBEdit_ValorPis, false);
            habilita(DBEdit_ValorCofins, false);
            if (v_nota_complementar == 0 && editando()) Recalcula(item());
        });
    });
    // DIFAL.
    btnCalcularDifal->OnClick = ui::handler(this, &TF_Nota_Avulsa_Detalhe_Item::CalcularDifalClick);
    btnCalcularDifalComplemento->OnClick = ui::handler(this, &TF_Nota_Avulsa_Detalhe_Item::CalcularDifalClick);
    QObject::connect(PageControlImpostos, &QTabWidget::currentChanged, this, [this](int) {
        // A second, separate listener on the same signal. The base takes the focus only if it can
        // be used. isVisibleTo(this) asks about visibility relative to the form, so the answer
        // doesn't depend on the form already being on screen.
        if (PageControlImpostos->activePage() == tsDIFAL && DBEdit_BaseDifal->isVisibleTo(this) && DBEdit_BaseDifal->isEnabled())
            DBEdit_BaseDifal->setFocus();
    });
}

// ---- The engine's record ----

double TF_Nota_Avulsa_Detalhe_Item::notaNumero(const char* Campo) const { return Nota ? campos_nota::numero(*Nota, Campo) : 0; }

// Reads from the note behind the item. With no note set it gives an empty text, as notaNumero
// gives 0, so the callers need no check of their own.
std::string TF_Nota_Avulsa_Detalhe_Item::notaTexto(const char* Campo) const {
    return Nota ? campos_nota::texto(*Nota, Campo) : std::string();
}

// Collects the row, the note, the configuration and the form's state in one record, so the engine
// functions work without access to the screen. It changes nothing in the row. Since it reads what
// is stored now, it must be called after any step that writes the row, and changes made to the
// record reach the row only through GravaValores.
ValoresItemNota TF_Nota_Avulsa_Detalhe_Item::LeValores(db::DataSet& It) {
    ValoresItemNota V;
    const double empresa = notaNumero("CODIGO_EMPRESA");
    V.RamoAtividade = empresa != 0 ? RamoAtividade(empresa) : std::string();
    V.Unidade = campos_nota::texto(It, "CODIGO_UNIDADE_MEDIDA");
    V.CampoDesconto = campoDesconto;
    V.NotaPdv = notaNumero("NOTA_PDV") != 0 ? "1" : "0";  // the coupon the note comes from
    const db::Value pais = LeConfiguracao("CODIGO_PAIS_EMPRESA");
    // A country that is not configured becomes 0 rather than a failed conversion.
    V.CodigoPaisEmpresa = pais.isNull() ? 0 : static_cast<int>(pais.toDouble());
    const db::Value moeda = LeConfiguracao("MOEDA_NACIONAL");
    // The national currency is assumed only when both the configured and the note's currency are
    // known and equal. The null check on the note's column matters because notaNumero can't tell a
    // missing code from a code of 0.
    V.MoedaNacional = !moeda.isNull() && Nota && !(*Nota)["CODIGO_INDICE"].isNull() &&
                      moeda.toDouble() == notaNumero("CODIGO_INDICE");
    V.DespesasNota = notaNumero("DESPESAS_ACESSORIAS");
    // The note's products total as it is now (the totals follow every stored item).
    V.ValorTotalProdutosNota = Nota ? notaNumero("TOTAL_PRODUTOS") : valorTotalProdutosNota;
    V.NotaComplementar = v_nota_complementar == 1;
    V.NotaServicoEletronica = nota_servico_eletronica == 1;
    V.TransferenciaIcms = TransferenciaIcms;
    V.SomaIpiBaseIcms = V_SomaIpiBaseCalculoIcms == 1;
    V.AbaIvaVisivel = AbaIvaVisivel();
    V.BaseIcmsManual = campos_nota::numero(It, "BASE_ICMS_MANUAL") != 0;
    V.BasePisManual = campos_nota::numero(It, "BASE_PIS_MANUAL") != 0;
    V.BaseCofinsManual = campos_nota::numero(It, "BASE_COFINS_MANUAL") != 0;
    // Compares the figures last recorded by the enter and exit triggers of quantity, weight and
    // unit price, not the row before and after. A change made in code without going through those
    // edits doesn't set the flag.
    V.MudouQuantidade = new_quantidade != old_quantidade || new_peso != old_peso || new_unitario != old_unitario;
    // Anything but "S" counts as a product here, an empty type included. The ICMS rate trigger is
    // stricter and asks for "P".
    V.EhProduto = campos_nota::texto(It, "TIPO") != "S";
    V.SequencialProduto = campos_nota::numero(It, "SEQUENCIAL_PRODUTO");
    V.PainelMonofasicoVisivel = !PanelMonofasico->isHidden();
    V.Cst = campos_nota::texto(It, "CODIGO_SITUACAO_TRIBUTARIA");
    // The ending is tested first, and CSTMonofasica is asked only for codes that pass it. The
    // taxable unit further down is read under this flag alone, which spares other items that
    // lookup.
    V.CstMonofasica = codigoMonofasico(V.Cst) && CSTMonofasica(V.Cst);
    V.DeduzIcmsPis = DeduzIcmsPis;
    V.DeduzPobrezaPis = DeduzPobrezaPis;
    V.DeduzIcmsCofins = DeduzIcmsCofins;
    V.DeduzPobrezaCofins = DeduzPobrezaCofins;
    V.Indicador = Indicador;
    V.NaoContribuinte = NaoContribuinte;
    V.ConsumidorFinal = ConsumidorFinal;
    V.Quantidade = campos_nota::numero(It, "QUANTIDADE");
    V.Peso = campos_nota::numero(It, "PESO");
    V.ValorUnitario = campos_nota::numero(It, "VALOR_UNITARIO");
    V.ValorTotal = campos_nota::numero(It, "VALOR_TOTAL");
    V.DescontoValor = campos_nota::numero(It, "DESCONTO_VALOR");
    V.DescontoPercentual = campos_nota::numero(It, "DESCONTO_PERCENTUAL");
    V.Ipi = campos_nota::numero(It, "IPI");
    V.IpiValor = campos_nota::numero(It, "IPI_VALOR");
    V.BaseCalculoIpi = campos_nota::numero(It, "BASE_CALCULO_IPI");
    // Comes from the form and not from the row. The full base has no column in GravaValores, so
    // Recalcula, Valor_Total and Valor_Unitario put it back into v_base_cheia after the engine
    // ran, and the next reading finds it here.
    V.BaseCheia = v_base_cheia;
    V.ReducaoBaseIcms = campos_nota::numero(It, "REDUCAO_BASE_ICMS");
    V.BaseCalculoIcms = campos_nota::numero(It, "BASE_CALCULO_ICMS");
    V.Icms = campos_nota::numero(It, "ICMS");
    V.ValorIcmsNfe = campos_nota::numero(It, "VALOR_ICMS_NFE");
    V.IcmsDiferido = campos_nota::numero(It, "ICMS_DIFERIDO");
    V.BaseCalculoPis = campos_nota::numero(It, "BASE_CALCULO_PIS");
    V.AliquotaPis = campos_nota::numero(It, "ALIQUOTA_PERCENTUAL_PIS");
    V.ValorPis = campos_nota::numero(It, "VALOR_PIS_NFE");
    V.BaseCalculoCofins = campos_nota::numero(It, "BASE_CALCULO_COFINS");
    V.AliquotaCofins = campos_nota::numero(It, "ALIQUOTA_PERCENTUAL_COFINS");
    V.ValorCofins = campos_nota::numero(It, "VALOR_COFINS_NFE");
    V.Iss = campos_nota::numero(It, "ISS");
    V.BaseCalculoIss = campos_nota::numero(It, "BASE_CALCULO_ISS");
    V.ValorIss = campos_nota::numero(It, "VALOR_ISS");
    V.DespesasAcessorias = campos_nota::numero(It, "DESPESAS_ACESSORIAS");
    V.BaseIcmsUfDestino = campos_nota::numero(It, "BASE_CALCULO_ICMS_UF_DESTINO");
    V.AliqInternaUfDestino = campos_nota::numero(It, "ALIQ_ICMS_INTERNA_UF_DESTINO");
    V.AliqReducaoDestDifal = campos_nota::numero(It, "ALIQ_INT_REDUCAO_DEST_DIFAL");
    V.PercentualCombatePobreza = campos_nota::numero(It, "PERCENTUAL_COMBATE_POBREZA");
    V.ValorCombatePobreza = campos_nota::numero(It, "VALOR_COMBATE_POBREZA");
    V.PercentualIcmsInterPart = campos_nota::numero(It, "PERCENTUAL_ICMS_INTER_PART");
    V.AliquotaIcmsInter = campos_nota::numero(It, "ALIQUOTA_ICMS_INTER");
    V.ValorIcmsInterUfDestino = campos_nota::numero(It, "VALOR_ICMS_INTER_UF_DESTINO");
    V.ValorIcmsInterUfRem = campos_nota::numero(It, "VALOR_ICMS_INTER_UF_REM");
    const std::string forma = campos_nota::texto(It, "FORMA_CALCULO_DIFAL");
    // The form of calculation is a single letter. An empty field counts as 'N', which also
    // prevents indexing into an empty text.
    V.FormaCalculoDifal = forma.empty() ? 'N' : forma[0];
    V.AliquotaDesoneracao = campos_nota::numero(It, "ALIQUOTA_DESONERACAO");
    V.ValorDesoneracao = campos_nota::numero(It, "VALOR_DESONERACAO");
    V.MotivoDesoneracao = static_cast<int>(campos_nota::numero(It, "MOTIVO_DESONERACAO_ICMS"));
    V.CodAjusteDesonerado = campos_nota::texto(It, "COD_AJUSTE_ICMS_DESONERADO");
    V.PercentualIndiceMistura = campos_nota::numero(It, "PERCENTUAL_INDICE_MISTURA");
    V.PercentualDestino = campos_nota::numero(It, "PERCENTUAL_DESTINO");
    // The column holds text while the engine works with a number. Text that can't be converted
    // gives 0, and GravaValores treats 0 as having no code to write.
    V.CodigoProdutoAnp = TextoParaNumero(campos_nota::texto(It, "CODIGO_PRODUTO_ANP"), 0);
    V.QbcMonoReten = campos_nota::numero(It, "QBCMONORETEN");
    V.AdRemIcmsReten = campos_nota::numero(It, "ADREMICMSRETEN");
    V.VIcmsMonoReten = campos_nota::numero(It, "VICMSMONORETEN");
    V.QbcMonoRet = campos_nota::numero(It, "QBCMONORET");
    V.AdRemIcmsRet = campos_nota::numero(It, "ADREMICMSRET");
    V.VIcmsMonoRet = campos_nota::numero(It, "VICMSMONORET");
    V.VIcmsMonoOp = campos_nota::numero(It, "VICMSMONOOP");
    V.VIcmsMonoDif = campos_nota::numero(It, "VICMSMONODIF");
    db::Field* mot = It.FindField("MOTREDADREM");
    // A missing column or a null gives 9, the same default that the query in
    // CarregaTributacaoMonofasica uses, so an unset reason reads alike from either source.
    V.MotRedAdRem = mot && !mot->isNull() ? static_cast<int>(mot->asFloat()) : 9;
    if (V.CstMonofasica) V.UnidadeTributavel = UnidadeTributavelProduto(V.SequencialProduto);
    // The group's DIFAL form is read only where the DIFAL may be computed.
    if (V.AliqInternaUfDestino > 0) V.FormaDifal = FormaDifalConsumidorFinal();
    return V;
}

// The counterpart of LeValores. Not everything read is written back: the rates of IPI, PIS, COFINS
// and ISS, the exemption rate and the destination state's internal rate are inputs, so a change
// the engine made to them in the record would not reach the row. A new computed value needs an
// entry in both methods.
void TF_Nota_Avulsa_Detalhe_Item::GravaValores(db::DataSet& It, const ValoresItemNota& V) {
    const std::pair<const char*, double> numeros[] = {
        {"QUANTIDADE", V.Quantidade},
        {"PESO", V.Peso},
        {"VALOR_UNITARIO", V.ValorUnitario},
        {"VALOR_TOTAL", V.ValorTotal},
        {"DESCONTO_VALOR", V.DescontoValor},
        {"DESCONTO_PERCENTUAL", V.DescontoPercentual},
        {"IPI_VALOR", V.IpiValor},
        {"BASE_CALCULO_IPI", V.BaseCalculoIpi},
        {"REDUCAO_BASE_ICMS", V.ReducaoBaseIcms},
        {"BASE_CALCULO_ICMS", V.BaseCalculoIcms},
        {"ICMS", V.Icms},
        {"VALOR_ICMS_NFE", V.ValorIcmsNfe},
        {"ICMS_DIFERIDO", V.IcmsDiferido},
        {"BASE_CALCULO_PIS", V.BaseCalculoPis},
        {"VALOR_PIS_NFE", V.ValorPis},
        {"BASE_CALCULO_COFINS", V.BaseCalculoCofins},
        {"VALOR_COFINS_NFE", V.ValorCofins},
        {"BASE_CALCULO_ISS", V.BaseCalculoIss},
        {"VALOR_ISS", V.ValorIss},
        {"DESPESAS_ACESSORIAS", V.DespesasAcessorias},
        {"BASE_CALCULO_ICMS_UF_DESTINO", V.BaseIcmsUfDestino},
        {"PERCENTUAL_COMBATE_POBREZA", V.PercentualCombatePobreza},
        {"VALOR_COMBATE_POBREZA", V.ValorCombatePobreza},
        {"PERCENTUAL_ICMS_INTER_PART", V.PercentualIcmsInterPart},
        {"ALIQUOTA_ICMS_INTER", V.AliquotaIcmsInter},
        {"VALOR_ICMS_INTER_UF_DESTINO", V.ValorIcmsInterUfDestino},
        {"VALOR_ICMS_INTER_UF_REM", V.ValorIcmsInterUfRem},
        {"VALOR_DESONERACAO", V.ValorDesoneracao},
        {"PERCENTUAL_INDICE_MISTURA", V.PercentualIndiceMistura},
        {"PERCENTUAL_DESTINO", V.PercentualDestino},
        {"QBCMONORETEN", V.QbcMonoReten},
        {"ADREMICMSRETEN", V.AdRemIcmsReten},
        {"VICMSMONORETEN", V.VIcmsMonoReten},
        {"QBCMONORET", V.QbcMonoRet},
        {"ADREMICMSRET", V.AdRemIcmsRet},
        {"VICMSMONORET", V.VIcmsMonoRet},
        {"VICMSMONOOP", V.VIcmsMonoOp},
        {"VICMSMONODIF", V.VIcmsMonoDif},
        {"MOTREDADREM", static_cast<double>(V.MotRedAdRem)}};
    // Only what changed is written, so an untouched row stays untouched.
    for (const auto& [campo, valor] : numeros) {
        // Columns the data set doesn't have are passed over, which lets the same table serve item
        // queries with different column lists.
        db::Field* f = It.FindField(campo);
        // A null field counts as 0 for the comparison: a computed 0 leaves the null in place,
        // while any other figure is stored. Otherwise the values must differ exactly. Writing each
        // one regardless would mark fields as modified and replace nulls with zeros.
        if (f && (f->isNull() ? valor != 0 : f->asFloat() != valor)) f->setAsFloat(valor);
    }
    if (db::Field* f = It.FindField("FORMA_CALCULO_DIFAL"); f && campos_nota::texto(It, "FORMA_CALCULO_DIFAL") != std::string(1, V.FormaCalculoDifal))
        f->setAsString(std::string(1, V.FormaCalculoDifal));
    // A reason of 0 means that there is none and is kept as null, so the column doesn't hold a
    // code that isn't in the list. The field is cleared only if it has a value, again to leave an
    // untouched row alone.
    if (db::Field* f = It.FindField("MOTIVO_DESONERACAO_ICMS")) {
        if (V.MotivoDesoneracao == 0) {
            if (!f->isNull()) f->clear();
        } else if (f->isNull() || f->asFloat() != V.MotivoDesoneracao) {
            f->setAsFloat(V.MotivoDesoneracao);
        }
    }
    // The same rule for the adjustment code: an empty text is stored as null.
    if (db::Field* f = It.FindField("COD_AJUSTE_ICMS_DESONERADO"); f && campos_nota::texto(It, "COD_AJUSTE_ICMS_DESONERADO") != V.CodAjusteDesonerado) {
        if (V.CodAjusteDesonerado.empty()) f->clear();
        else f->setAsString(V.CodAjusteDesonerado);
    }
    // A code of 0 leaves the existing one alone instead of erasing it. The comparison is made on
    // numbers, so two spellings of the same number don't cause a write. Format 'f' with no
    // decimals writes out all digits; the default format would turn 123456789 into 1.23457e+08.
    if (V.CodigoProdutoAnp != 0)
        if (db::Field* f = It.FindField("CODIGO_PRODUTO_ANP");
            f && TextoParaNumero(campos_nota::texto(It, "CODIGO_PRODUTO_ANP"), 0) != V.CodigoProdutoAnp)
            f->setAsString(QString::number(V.CodigoProdutoAnp, 'f', 0).toStdString());
}

// Decides whether the register's single-phase parameters are loaded before a recomputation. Type
// and code alone are not enough: the item needs a product to look up, and the panel must already
// be shown. While the panel is hidden, Recalcula and Valor_Total go straight to the engine.
bool TF_Nota_Avulsa_Detalhe_Item::passoMonofasico(db::DataSet& It) {
    return campos_nota::texto(It, "TIPO") != "S" && codigoMonofasico(campos_nota::texto(It, "CODIGO_SITUACAO_TRIBUTARIA")) &&
           campos_nota::numero(It, "SEQUENCIAL_PRODUTO") != 0 && !PanelMonofasico->isHidden();
}

// The general cycle: optional loading, reading, calculation, writing. The loading step writes the
// row itself, so LeValores has to come after it, or the new parameters would be missing from the
// record and then overwritten by the old ones.
void TF_Nota_Avulsa_Detalhe_Item::Recalcula(db::DataSet& It) {
    // The group item's single-phase amounts first: the engine computes with them.
    if (passoMonofasico(It)) CarregaTributacaoMonofasica(It);
    ValoresItemNota V = LeValores(It);
    // The engine changes V in place and returns a text when there is something to tell the user.
    // The second argument passes on whether the item is entered by its total.
    const std::string aviso = Calcula_Valores(V, v_lancar_item_valor_total == 1);
    GravaValores(It, V);
    v_base_cheia = V.BaseCheia;
    // Shown after the row and the full base are stored, so the calculated values are already in
    // place while the message is open.
    if (!aviso.empty()) ui::information(u(aviso));
}

void TF_Nota_Avulsa_Detalhe_Item::CompletaValores(db::DataSet& Item) {
    // MotorValores, when set, replaces the built-in calculation entirely. Recalcula is not run in
    // addition, so a function placed there has to fill the row by itself.
    if (MotorValores) MotorValores(Item);
    else Recalcula(Item);
}

// Follows the same cycle as Recalcula, single-phase loading included, but runs the engine function
// that works from the unit price and gives no message.
void TF_Nota_Avulsa_Detalhe_Item::Valor_Total() {
    db::Query& It = item();
    if (passoMonofasico(It)) CarregaTributacaoMonofasica(It);
    ValoresItemNota V = LeValores(It);
    // The namespace is required: inside the class the plain name finds this method, which hides
    // the free function and takes no argument. The same applies to the other qualified calls
    // below.
    orbek::Valor_Total(V);
    GravaValores(It, V);
    v_base_cheia = V.BaseCheia;
}

// The reverse of Valor_Total, for an item whose total was typed. It doesn't load the single-phase
// parameters first, so these stay as they are in the row.
void TF_Nota_Avulsa_Detalhe_Item::Valor_Unitario() {
    db::Query& It = item();
    ValoresItemNota V = LeValores(It);
    const std::string aviso = orbek::Valor_Unitario(V);
    GravaValores(It, V);
    v_base_cheia = V.BaseCheia;
    if (!aviso.empty()) ui::information(u(aviso));
}

// Runs on a record freshly read, so quantity, price or total must be stored before the call. The
// full base isn't kept afterwards, as this step is not meant to renew it.
void TF_Nota_Avulsa_Detalhe_Item::CalculaISS() {
    db::Query& It = item();
    ValoresItemNota V = LeValores(It);
    orbek::CalculaISS(V);
    GravaValores(It, V);
}

void TF_Nota_Avulsa_Detalhe_Item::HabilitaBaseManual() {
    const std::string situacao = campos_nota::apara(notaTexto("SITUACAO"));
    // A note without a situation yet counts as open, as does one marked "D". In any other
    // situation the boxes are disabled, and with them the typing of manual bases.
    const bool aberta = situacao.empty() || situacao == "D";
    for (ui::DBCheckBox* c : {base_icms_manual, base_pis_manual, base_cofins_manual, base_icms_manual_complemento,
                              base_pis_manual_complemento, base_cofins_manual_complemento}) {
        // The handler is called by hand because enabling a box doesn't click it. It reads the
        // box's enabled state, so setEnabled has to come first: a checked box on a closed note
        // then ends with its base edit disabled.
        c->setEnabled(aberta);
        if (c->OnClick) c->OnClick(c);
    }
}

void TF_Nota_Avulsa_Detalhe_Item::HabilitaDesconto() {
    habilita(DBEdit_DescontoPercentual, true);
    habilita(DBEdit_DescontoValor, true);
}

// ---- Exempted ICMS ----

void TF_Nota_Avulsa_Detalhe_Item::ConfiguraDesoneracao() {
    db::Query q;
    AbreConsulta(q, "select exige_beneficio_fiscal_icms from orbek_fis.empresa where codigo_empresa = :empresa",
                 {{"empresa", db::Value(notaNumero("CODIGO_EMPRESA"))}});
    // Kept for CalculaICMSDesonerado, which hands it to the engine as the condition for the
    // company's tax benefit.
    V_exige_beneficio_fiscal_icms = static_cast<int>(campos_nota::numero(q, "EXIGE_BENEFICIO_FISCAL_ICMS"));
    // Hiding these edits has an effect beyond the screen: CalculaValorDesoneracao tests their
    // visibility before it applies a direct exemption. A company without this requirement
    // therefore gets none through that path.
    const bool ve = V_exige_beneficio_fiscal_icms == 1;
    for (ui::DBNumberEdit* e : {DBEdit_AliquotaDesoneracao, DBEdit_ValorDesoneracao, DBEdit_AliquotaDesoneracaoComplemento,
                                DBEdit_ValorDesoneracaoComplemento})
        e->setVisible(ve);
}

void TF_Nota_Avulsa_Detalhe_Item::abreItemGrupo(db::Query& q, const std::string& Colunas, const std::string& Juncao) {
    // Picks one item of the product's ICMS group for the customer's region and the note's
    // category. A row with the item's tax situation comes first, then the lowest id. With ids 7
    // (code 00) and 9 (code 20), an item of code 20 gets 9 and an item of code 10 gets 7. The
    // coalesce is needed because PostgreSQL sorts nulls first in descending order. Colunas and
    // Juncao go into the SQL as they are, so they must be fixed texts that use the aliases p and
    // ig; the values are bound.
    AbreConsulta(q,
                 "select " + Colunas + " from orbek_ven.produto p"
                 " join orbek_ven.item_grupo_icms ig on ig.sequencial_grupo_icms = p.sequencial_grupo_icms" + Juncao +
                     " where p.sequencial_produto = :produto and ig.destino = :destino"
                     "  and ig.sequencial_categoria_pedido = :categoria"
                     " order by coalesce(ig.codigo_situacao_tributaria = :cst, false) desc, ig.id_item_grupo_icms limit 1",
                 {{"produto", db::Value(campos_nota::numero(item(), "SEQUENCIAL_PRODUTO"))},
                  {"destino", db::Value(RegiaoUFCliente(notaNumero("CODIGO_CLIENTE")))},
                  {"categoria", db::Value(Categoria)},
                  {"cst", db::Value(campos_nota::texto(item(), "CODIGO_SITUACAO_TRIBUTARIA"))}});
}

void TF_Nota_Avulsa_Detalhe_Item::CarregaBeneficioDesoneracao() {
    if (!MainTable) return;
    db::Query q;
    // The inner join drops group items without a benefit of type 'ID' before one is picked, so the
    // choice is made among rows that have one. The adjustment code is returned only together with
    // the resolution and is null otherwise.
    abreItemGrupo(q,
                  "b.possui_resolucao_sefaz_33, b.aliquota_beneficio_fiscal, b.reducao_beneficio_fiscal,"
                  " case when coalesce(b.possui_resolucao_sefaz_33, 0) <> 0 then b.codigo_ajuste end codigo_ajuste",
                  " join orbek_ven.grupo_icms_beneficio_fiscal b on b.id_item_grupo_icms = ig.id_item_grupo_icms"
                  "  and b.tipo_beneficio = 'ID'");
    // Without a benefit the four fields below keep the values they had before the call.
    if (q.IsEmpty()) return;
    V_PossuiResolucaoSefaz_33 = static_cast<int>(campos_nota::numero(q, "POSSUI_RESOLUCAO_SEFAZ_33"));
    V_AliquotaBeneficioFiscal = campos_nota::numero(q, "ALIQUOTA_BENEFICIO_FISCAL");
    V_ReducaoBeneficioFiscal = campos_nota::numero(q, "REDUCAO_BENEFICIO_FISCAL");
    V_CodigoAjusteIcmsDesonerado = campos_nota::texto(q, "CODIGO_AJUSTE");
}

// Compares with the trimmed code, so padding in the item's tax situation doesn't hide a registered
// benefit. One matching row is enough.
bool TF_Nota_Avulsa_Detalhe_Item::EmpresaPossuiBeneficioICMS(const std::string& Cst, double Empresa) {
    db::Query q;
    AbreConsulta(q,
                 "select count(*) n from orbek_fis.empresa_beneficio_icms"
                 " where codigo_empresa = :empresa and codigo_situacao_tributaria = :cst",
                 {{"empresa", db::Value(Empresa)}, {"cst", db::Value(campos_nota::apara(Cst))}});
    return campos_nota::numero(q, "N") > 0;
}

double TF_Nota_Avulsa_Detalhe_Item::ValorBaseDesoneracao() {
    db::Query q;
    AbreConsulta(q,
                 "select c.nota_complemento, n.sequencial_pdv pdv, n.id_cupom"
                 " from orbek_mat.nota_saida n"
                 " left join orbek_ven.categoria_pedido c on c.sequencial_categoria_pedido = n.sequencial_categoria_pedido"
                 " where n.sequencial_nota_saida = :nota",
                 {{"nota", db::Value(campos_nota::numero(item(), "SEQUENCIAL_NOTA_SAIDA"))}});
    // The note is looked up in the database by the item's number, not taken from Nota. An item
    // whose note is not stored there gets a base of 0.
    if (q.IsEmpty()) return 0;
    db::Query& i = item();
    // The first matching case decides. A complementary note uses the item's total, whatever its
    // quantity.
    if (campos_nota::numero(q, "NOTA_COMPLEMENTO") == 1) return campos_nota::numero(i, "VALOR_TOTAL");
    // An item from a PDV sale without a coupon and without a discount also uses its total.
    if (!q["PDV"].isNull() && q["ID_CUPOM"].isNull() && campos_nota::numero(i, "DESCONTO_VALOR") == 0) return campos_nota::numero(i, "VALOR_TOTAL");
    const bool kg = QString::fromStdString(campos_nota::texto(i, "CODIGO_UNIDADE_MEDIDA")).trimmed().toUpper() == QStringLiteral("KG");
    // Otherwise the base is the gross amount, before any discount: 10 units at 5.00 with a
    // discount of 2.00 give 50.00 and not 48.00. Items sold by KG use the weight instead of the
    // quantity, so 2.5 at 8.00 gives 20.00. The unit is compared trimmed and in capitals, so "kg "
    // matches as well.
    return (kg ? campos_nota::numero(i, "PESO") : campos_nota::numero(i, "QUANTIDADE")) * campos_nota::numero(i, "VALOR_UNITARIO");
}

void TF_Nota_Avulsa_Detalhe_Item::CalculaICMSDesonerado() {
    // Both direct callers and triggers may arrive here while the row is only being viewed, hence
    // the check at the start.
    if (!editando()) return;
    db::Query& It = item();
    GatilhoDesoneracao G;
    G.ExigeBeneficio = V_exige_beneficio_fiscal_icms == 1;
    // The conditions are ordered from cheap to costly: the benefit register is queried only if the
    // company requires the benefit and the item has an exemption rate.
    G.EmpresaPossuiBeneficio = G.ExigeBeneficio && campos_nota::numero(It, "ALIQUOTA_DESONERACAO") > 0 &&
                               EmpresaPossuiBeneficioICMS(V_CodigoSituacaoTributaria, notaNumero("CODIGO_EMPRESA"));
    G.PossuiResolucao = V_PossuiResolucaoSefaz_33;
    G.TipoTributacao = V_CodigoTipoTributacao;
    G.TipoReducao = V_CodigoTipoReducao;
    G.Diferimento = V_Diferimento;
    G.CodigoAjuste = V_CodigoAjusteIcmsDesonerado;
    ValoresItemNota V = LeValores(It);
    // G holds what was loaded earlier from the registers, V the row as it stands now, and the base
    // is worked out at the moment of the call. The loading methods must have run before, or the
    // engine decides with the fields' former contents.
    orbek::CalculaICMSDesonerado(V, G, ValorBaseDesoneracao());
    GravaValores(It, V);
}

void TF_Nota_Avulsa_Detalhe_Item::CalculaValorDesoneracao() {
    // Without a note there is no customer to look up, so the row is left unchanged.
    if (!editando() || !Nota) return;
    db::Query c;
    AbreConsulta(c, "select suframa, data_validade_suframa, orgao_publico from orbek_fin.cliente where codigo_cliente = :cliente",
                 {{"cliente", db::Value(notaNumero("CODIGO_CLIENTE"))}});
    // From here on, direta says that the customer qualifies for a direct exemption, either as a
    // public body or through a SUFRAMA registration still in force. The registration doesn't count
    // when the operation is "B".
    bool direta = campos_nota::numero(c, "ORGAO_PUBLICO") == 1;
    if (!direta && !campos_nota::apara(campos_nota::texto(c, "SUFRAMA")).empty() && v_operacao != "B") {
        const db::Field& validade = c["DATA_VALIDADE_SUFRAMA"];
        const db::Field& saida = (*Nota)["DATA_SAIDA"];
        // The registration holds through its last day: with validity and departure on the same
        // date it still counts, and one day later it doesn't. A missing date on either side is
        // taken as being in force.
        direta = validade.isNull() || saida.isNull() || !(saida.asDateTime() > validade.asDateTime());
    }
    // The flag serves to keep such customers away from the resolution's calculation. Without a
    // resolution, the edits below are used whether or not the customer qualifies.
    if (!direta && V_PossuiResolucaoSefaz_33 != 0) return CalculaICMSDesonerado();
    db::Query& It = item();
    ValoresItemNota V = LeValores(It);
    // The visible page decides which variant runs: the ordinary one needs a positive total, the
    // complement one is tried after it. If neither applies, the record goes back as it was read
    // and GravaValores finds hardly anything to change.
    if (DBEdit_ValorDesoneracao->isVisibleTo(this) && DBEdit_ValorDesoneracao->isEnabled() && V.ValorTotal > 0)
        DesoneracaoDireta(V, false);
    else if (DBEdit_AliquotaDesoneracaoComplemento->isVisibleTo(this) && DBEdit_ValorDesoneracaoComplemento->isEnabled())
        DesoneracaoDireta(V, true);
    GravaValores(It, V);
}

// ---- DIFAL ----

void TF_Nota_Avulsa_Detalhe_Item::CarregaEntidade() {
    // The defaults are set before any return, so a missing note or an unknown customer leaves
    // indicator 9 and both flags off, and not the data of the entity loaded before.
    Indicador = 9;
    NaoContribuinte = ConsumidorFinal = false;
    if (!Nota) return;
    const double cliente = notaNumero("CODIGO_CLIENTE");
    db::Query q;
    // The cases are tried in order. A customer marked as a non-contributor or from state 'EX' gets
    // 9 even with a registration number. Otherwise types 'J' and 'F' get 2 when the number is
    // blank or 'ISENTO' and 1 when there is one; any other type gets 9. The flag is returned
    // separately, so a customer from 'EX' can have indicator 9 with NaoContribuinte false.
    const std::string colunas =
        " case when coalesce(e.nao_contribuinte_icms, 0) = 1 or e.uf = 'EX' then 9"
        "  when e.tipo_pessoa in ('J', 'F') then case when coalesce(trim(e.rg_inscricao), '') in ('', 'ISENTO') then 2"
        "  else 1 end else 9 end indicador, coalesce(e.nao_contribuinte_icms, 0) nao_contribuinte_icms,";
    // A customer takes precedence, and the supplier is read only when the note has none. The
    // supplier query returns a constant 0 for the final consumer, so both queries deliver the same
    // columns to the code below.
    if (cliente > 0)
        AbreConsulta(q, "select" + colunas + " coalesce(e.consumidor_final, 0) consumidor_final"
                         " from orbek_fin.cliente e where e.codigo_cliente = :codigo",
                     {{"codigo", db::Value(cliente)}});
    else
        AbreConsulta(q, "select" + colunas + " 0 consumidor_final from orbek_mat.fornecedor e where e.codigo_fornecedor = :codigo",
                     {{"codigo", db::Value(notaNumero("CODIGO_FORNECEDOR"))}});
    if (q.IsEmpty()) return;
    Indicador = static_cast<int>(campos_nota::numero(q, "INDICADOR"));
    NaoContribuinte = campos_nota::numero(q, "NAO_CONTRIBUINTE_ICMS") == 1;
    ConsumidorFinal = campos_nota::numero(q, "CONSUMIDOR_FINAL") == 1;
}

char TF_Nota_Avulsa_Detalhe_Item::FormaDifalConsumidorFinal() {
    if (!MainTable) return 'N';
    db::Query q;
    abreItemGrupo(q, "coalesce(ig.forma_difal_consumidor_final, 'N') forma", "");
    // No group item, a null and a blank form all end as 'N', the same default LeValores uses for
    // the item's own form.
    const std::string f = q.IsEmpty() ? std::string() : campos_nota::apara(campos_nota::texto(q, "FORMA"));
    return f.empty() ? 'N' : f[0];
}

void TF_Nota_Avulsa_Detalhe_Item::CalculaDifal() {
    db::Query& It = item();
    ValoresItemNota V = LeValores(It);
    // LeValores fills this only for an item with a positive internal rate, so it is set here in
    // any case before the engine runs.
    V.FormaDifal = FormaDifalConsumidorFinal();
    const std::string aviso = orbek::CalculaDifal(V);
    GravaValores(It, V);
    if (!aviso.empty()) ui::information(u(aviso));
}

void TF_Nota_Avulsa_Detalhe_Item::CalcularDifalClick(QObject*) {
    if (!editando()) return;
    db::Query& It = item();
    // One positive amount is enough to regard the DIFAL as already calculated. The question
    // protects figures typed by hand on the page, and a first calculation runs without asking.
    const bool calculado = campos_nota::numero(It, "VALOR_ICMS_INTER_UF_REM") > 0 || campos_nota::numero(It, "VALOR_ICMS_INTER_UF_DESTINO") > 0 ||
                           campos_nota::numero(It, "VALOR_COMBATE_POBREZA") > 0;
    if (calculado && ui::confirm(u("Deseja recalcular o DIFAL? Os valores da aba DIFAL serão atualizados."), ui::mbYesNo) !=
                         ui::mrYes)
        return;
    CalculaDifal();
}

// ---- Single phase ----

void TF_Nota_Avulsa_Detalhe_Item::ExibeTributacaoMonofasica(bool Visivel) {
    // Beyond the display, this sets the state that passoMonofasico and LeValores read, so it must
    // be called before them when the product changes. The enabled edits are adjusted on showing
    // only, and only with an item table to read the code from.
    PanelMonofasico->setVisible(Visivel);
    if (Visivel && MainTable) HabilitaCamposMonofasica(finalCst(campos_nota::texto(item(), "CODIGO_SITUACAO_TRIBUTARIA")));
}

void TF_Nota_Avulsa_Detalhe_Item::HabilitaCamposMonofasica(const std::string& Codigo) {
    // The item's own code decides whether the item is single-phase at all, while the argument,
    // already cut to two digits, selects which edits open.
    const std::string cst = MainTable ? campos_nota::texto(item(), "CODIGO_SITUACAO_TRIBUTARIA") : std::string();
    for (ui::DBNumberEdit* e : {DBEdit_QbcMonoReten, DBEdit_AdRemIcmsReten, DBEdit_VIcmsMonoReten, DBEdit_QbcMonoRet,
                                DBEdit_AdRemIcmsRet, DBEdit_VIcmsMonoRet})
        habilita(e, false);
    // An ordinary item gets its ICMS rate back for typing, with the six single-phase amounts left
    // disabled by the loop above.
    if (!codigoMonofasico(cst) || !CSTMonofasica(cst)) {
        habilita(DBEdit_Icms, true);
        return;
    }
    // Converted to a number, so "02" is compared as 2. The conversion gives 0 for anything
    // unreadable, which matches none of the special cases below.
    const int c = static_cast<int>(TextoParaNumero(Codigo, 0));
    habilita(DBEdit_Reducao, false);
    // What can be typed depends on the code: 61 closes the ICMS rate and opens the ad rem rate of
    // the tax retained before, 15 opens the ad rem rate of the retention, and 53 opens the
    // deferral. Code 02 leaves just the ICMS rate open. Quantities and values stay closed
    // throughout, since they are calculated.
    habilita(DBEdit_Icms, c != 61);
    habilita(DBEdit_Diferido, c == 53);
    habilita(DBEdit_AliquotaDesoneracao, false);
    habilita(DBEdit_ValorDesoneracao, false);
    if (c == 15) habilita(DBEdit_AdRemIcmsReten, true);
    if (c == 61) habilita(DBEdit_AdRemIcmsRet, true);
}

void TF_Nota_Avulsa_Detalhe_Item::CarregaTributacaoMonofasica(db::DataSet& It) {
    const std::string cst = campos_nota::texto(It, "CODIGO_SITUACAO_TRIBUTARIA");
    ParametrosMonofasicos P;
    db::Query q;
    // Stricter than abreItemGrupo: the tax situation must match exactly, so no row of another code
    // can supply the rates. The note's category isn't part of the condition. Of several matches
    // the lowest id is used.
    AbreConsulta(q,
                 "select ig.adremicmsreten, ig.adremicmsret, ig.reducao, coalesce(ig.motredadrem, 9) motredadrem,"
                 " coalesce(ig.icms_diferido, 0) icms_diferido, ig.aliquota, ig.aliquota_destino, p.indice_mistura, p.codigo_produto_anp"
                 " from orbek_ven.produto p"
                 " join orbek_ven.item_grupo_icms ig on ig.sequencial_grupo_icms = p.sequencial_grupo_icms"
                 " where p.sequencial_produto = :produto and ig.destino = :destino and ig.codigo_situacao_tributaria = :cst"
                 " order by ig.id_item_grupo_icms limit 1",
                 {{"produto", db::Value(campos_nota::numero(It, "SEQUENCIAL_PRODUTO"))},
                  {"destino", db::Value(RegiaoUFCliente(notaNumero("CODIGO_CLIENTE")))},
                  {"cst", db::Value(campos_nota::apara(cst))}});
    // Without a matching row P keeps its initial values and is still applied below, while the
    // form's two ad rem rates stay as they were.
    if (!q.IsEmpty()) {
        P.AdRemRetencao = campos_nota::numero(q, "ADREMICMSRETEN");
        P.AdRemRetidoAnteriormente = campos_nota::numero(q, "ADREMICMSRET");
        P.Reducao = campos_nota::numero(q, "REDUCAO");
        P.MotivoReducao = static_cast<int>(campos_nota::numero(q, "MOTREDADREM"));
        P.Diferido = campos_nota::numero(q, "ICMS_DIFERIDO");
        P.AdRem = campos_nota::numero(q, "ALIQUOTA");
        P.Destino = campos_nota::numero(q, "ALIQUOTA_DESTINO");
        P.IndiceMistura = campos_nota::numero(q, "INDICE_MISTURA");
        P.CodigoProdutoAnp = campos_nota::numero(q, "CODIGO_PRODUTO_ANP");
        // Both rates are also kept in the form, where the exit triggers of the two ad rem edits
        // replace them when the user types a positive amount.
        V_AliquotaAdRemICMSRetencao = P.AdRemRetencao;
        V_AliquotaAdRemICMSRetidoAnteriormente = P.AdRemRetidoAnteriormente;
    }
    // The panel is updated before the record is read, because LeValores copies its state into
    // PainelMonofasicoVisivel. The other way round, the engine would work with the state of the
    // previous product.
    ExibeTributacaoMonofasica(ProdutoMonofasico("P", campos_nota::numero(It, "SEQUENCIAL_PRODUTO")) == 1);
    ValoresItemNota V = LeValores(It);
    AplicaParametrosMonofasicos(V, P, V.CstMonofasica);
    // The parameters go to the engine by way of the row: Recalcula and Valor_Total read it again
    // after this method returns.
    GravaValores(It, V);
}

void TF_Nota_Avulsa_Detalhe_Item::CalculaTributacaoMonofasica() {
    db::Query& It = item();
    // Nothing is done, and the panel isn't touched, for an item with another code or without a
    // product.
    if (!codigoMonofasico(campos_nota::texto(It, "CODIGO_SITUACAO_TRIBUTARIA")) || campos_nota::numero(It, "SEQUENCIAL_PRODUTO") == 0) return;
    ExibeTributacaoMonofasica(ProdutoMonofasico("P", campos_nota::numero(It, "SEQUENCIAL_PRODUTO")) == 1);
    // Works with the rates already in the row and doesn't load the register again, so a rate or
    // deferral just typed by the user is what gets calculated.
    ValoresItemNota V = LeValores(It);
    orbek::CalculaTributacaoMonofasica(V);
    GravaValores(It, V);
}

} // namespace orbek
