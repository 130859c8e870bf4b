/*
 * Gives the receivable screens their boleto operations by creating the matching dialog, print form
 * or report for each call. The dialogs belong to the owner passed in, while printing and
 * generating use a temporary form on the shared database connection, whose fields must be set
 * before its run method is called. The object holds no state of its own, so one registered
 * instance serves every caller.
 */
#include "boleto/bo_telas_boleto.h"

#include "boleto/bo_complementar_receber.h"
#include "boleto/bo_dialogo_boleto_receber.h"
#include "boleto/bo_homologacao.h"
#include "boleto/bo_producao.h"
#include "platform/db/db.h"
#include "platform/db/errors.h"
#include "receivables/u_titulo_receber_novo.h"

#include <QDate>

namespace orbek {

std::unique_ptr<DialogoBoletoReceber> TelasBoletoCobranca::CriaDialogoBoleto(QWidget* Owner) const
{
    return std::unique_ptr<DialogoBoletoReceber>(ui::create<TF_Titulo_Receber_Novo_Detalhe_Boleto>(Owner));
}

void TelasBoletoCobranca::BoletoComplementar(QWidget* Owner, const std::string& OrigemProcesso) const
{
    std::unique_ptr<TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar> tela(
        ui::create<TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar>(Owner));
    // The receivable list's current title is the one the detail shows.
    TF_Titulo_Receber_Novo* lista = F_Titulo_Receber_Novo;
    // The pointer is tested first because the other checks go through it. An open query with no
    // rows is refused too, since the key read next needs a current row.
    if (!lista || !lista->Q_Titulo_Receber.Active() || lista->Q_Titulo_Receber.IsEmpty())
        throw Refusal("Nenhum título a receber selecionado.");
    tela->SequencialTitulo = lista->Q_Titulo_Receber["CHAVE"].asFloat();
    tela->v_origem_processo = OrigemProcesso;
    // Only the caption depends on this here; the origin has already been handed to the screen.
    if (OrigemProcesso == "S")
        tela->setCaption(QString::fromUtf8("Título a Receber Detalhe - Boleto Substituto"));
    tela->ShowModal();
}

bool TelasBoletoCobranca::ImprimeBoletoGerado(QWidget*, bool PelaTelaTituloReceber, double Empresa,
                                              double SequencialTitulo, bool Visualizar) const
{
    TF_eDocImpressaoBoleto form(db::databaseByAlias(db::kDataBaseAlias));
    form.ImpressaoBoletoPelaTelaTituloReceber = PelaTelaTituloReceber;
    form.Empresa = Empresa;
    return form.ImprimeBoletoGerado(SequencialTitulo, Visualizar);
}

bool TelasBoletoCobranca::GeraBoletoPefin(QWidget*, const BoletoPefinReceber& Pefin) const
{
    TF_eDocImpressaoBoleto form(db::databaseByAlias(db::kDataBaseAlias));
    form.ImpressaoBoletoPelaTelaTituloReceber = Pefin.PelaTelaTituloReceber;
    form.ID_SERASA_PEFIN_ITEM = Pefin.IdSerasaPefinItem;
    // A serial of 0 marks an absent date, which must be replaced before a QDate is built from its
    // parts.
    form.Empresa = Pefin.Empresa;
    // An item without base date takes today's.
    const QDate base = Pefin.DataBase.serial() == 0
                           ? QDate::currentDate()
                           : QDate(Pefin.DataBase.year(), Pefin.DataBase.month(), Pefin.DataBase.day());
    return form.GerarBoleto("M", "N", 0, base, "", true, true, false);
}

void TelasBoletoCobranca::ImprimeDivergenciaHomologacao(QWidget*) const
{
    TF_Rel_DivergenciaHomologacao relatorio;
    relatorio.Pr_ImprimeDivergenciaHomologacao();
}

void RegistraTelasBoletoCobranca()
{
    // The registry is given this object's address, so it must outlive the call. Being static, it
    // is also the same object if registration runs again.
    static const TelasBoletoCobranca telas;
    RegistraTelasBoleto(&telas);
}

} // namespace orbek
