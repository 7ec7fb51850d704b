  1RB---_1LA0RA  
