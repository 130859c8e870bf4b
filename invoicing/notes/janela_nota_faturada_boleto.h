#pragma once
// The window of the boleto printing screen ("Detalhe Nota Faturada"): the notes grid with its
// multiple selection, "Selecionar Todos", the bank field with its name, the base date, the first
// boleto number and its confirmation, and the print buttons the company offers.
class QWidget;

namespace orbek {

class TF_Nota_Faturada_Detalhe_Impressao;

// Shows the opened screen modally; the prints run on the screen.
void MostraDetalheImpressaoBoletos(QWidget* Owner, TF_Nota_Faturada_Detalhe_Impressao& Tela);

} // namespace orbek
