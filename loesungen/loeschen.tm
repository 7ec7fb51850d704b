0
0
10

a
bba
0
0
1
 
 
S
0
0
0
a
 
R
0
0
0
b
 
R
0
